/*
 * Parses a JSON array once and hands out its rows member by member, converting each value into a
 * field the caller owns. The caller checks rows, calls beginRow for a row and then the read
 * methods, which work on that current row. Every fault goes through fail, and once one is recorded
 * beginRow and the reads return false without looking further.
 */
#include "game/data/TableReader.h"

#include <limits>

#include "engine/assets/JsonAsset.h"

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

TableReader::TableReader(std::string_view table, std::string_view text) : table_(table) {
    std::string why;
    if (!eng::JsonAsset::parse(text, doc_, &why)) {
        fail(0, "", "not valid JSON (" + why + ")");
    } else if (!doc_.is_array()) {
        fail(0, "", "the top-level value is not an array");
    }
}

size_t TableReader::rows() const {
    return doc_.is_array() ? doc_.size() : 0;
}

bool TableReader::beginRow(size_t i) {
    if (!ok()) return false;
    // The caller keeps i below rows(); the index is not checked here. Error messages count from 1,
    // so row 0 is reported as 1.
    row_ = &doc_[i];
    rowNumber_ = static_cast<int>(i) + 1;
    if (!row_->is_object()) {
        fail(rowNumber_, "", "the row is not an object");
        return false;
    }
    return true;
}

const nlohmann::json* TableReader::find(const char* member) {
    if (!ok() || !row_) return nullptr;
    auto it = row_->find(member);
    if (it == row_->end()) {
        // An absent member is a fault, while a null one is returned to the caller, which keeps the
        // field's default.
        fail(rowNumber_, member, "missing");
        return nullptr;
    }
    return &*it;
}

bool TableReader::readInt(const char* member, int32_t& field) {
    const nlohmann::json* v = find(member);
    if (!v) return false;
    if (v->is_null()) return true;
    std::string text = v->is_string() ? v->get<std::string>() : v->dump();
    int32_t n = 0;
    // Quoted numbers pass, so 12 and "12" both give 12, but 12.0 is refused as a float. The field
    // is written only on success.
    if (v->is_boolean() || v->is_object() || v->is_array() || v->is_number_float() ||
        !parseWholeNumber(text, n)) {
        fail(rowNumber_, member, eng::JsonAsset::quote(*v) + " is not a whole number");
        return false;
    }
    field = n;
    return true;
}

bool TableReader::readText(const char* member, std::string& field) {
    const nlohmann::json* v = find(member);
    if (!v) return false;
    if (v->is_null()) return true;
    if (v->is_string()) {
        field = v->get<std::string>();
        return true;
    }
    if (!v->is_number()) {
        fail(rowNumber_, member, eng::JsonAsset::quote(*v) + " is not a text");
        return false;
    }
    field = v->dump();
    return true;
}

bool TableReader::readOptionalText(const char* member, std::string& field) {
    if (!ok() || !row_) return false;
    auto it = row_->find(member);
    if (it == row_->end() || it->is_null()) return true;
    // Stricter than readText: a number is refused here rather than turned into its digits.
    if (!it->is_string()) {
        fail(rowNumber_, member, eng::JsonAsset::quote(*it) + " is not a text");
        return false;
    }
    field = it->get<std::string>();
    return true;
}

bool TableReader::parseWholeNumber(std::string_view s, int32_t& out) {
    size_t i = 0, n = s.size();
    while (i < n && isSpace(s[i])) ++i;
    while (n > i && isSpace(s[n - 1])) --n;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Empty or blank input and a lone sign end here, with out untouched.
    if (i == n) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Lets 2147483648 through because -2147483648 is valid; the range check below refuses it
        // without the minus. Stopping here also keeps v far from overflowing 64 bits.
        if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool TableReader::refuse(const char* member, std::string what) {
    fail(rowNumber_, member, std::move(what));
    return false;
}

void TableReader::fail(int row, std::string member, std::string what) {
    // Keeps the first fault; later ones are dropped.
    if (error_) return;
    error_ = TableError{table_, row, std::move(member), std::move(what)};
}
