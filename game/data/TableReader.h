#pragma once
// Reads one configuration table: a JSON array of row objects whose members are read as text
// (a string as written, a number as its digits; anything else is refused) and, for integer
// columns, parsed as a whole 32-bit number. A JSON null leaves the field at its default. The
// first fault stops reading and is kept as the table's error; it quotes at most a short piece
// of the value.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/TableError.h"

class TableReader {
  public:
    TableReader(std::string_view table, std::string_view text);

    bool ok() const { return !error_; }
    const std::optional<TableError>& error() const { return error_; }
    // Rows of the array (0 after an error at the top level).
    size_t rows() const;
    // Starts row i (0-based); false, with an error, when the row is not an object.
    bool beginRow(size_t i);
    // Member of the current row; false, with an error, when the member is missing or an integer
    // column does not hold a whole number.
    bool readInt(const char* member, int32_t& field);
    bool readText(const char* member, std::string& field);
    // A text member a row may leave out (the English text of a row): absent or null keeps the
    // field as it is; anything but text is an error.
    bool readOptionalText(const char* member, std::string& field);
    // Refuses a member of the current row whose value was read but is not allowed; false.
    bool refuse(const char* member, std::string what);

    // A whole number: optional white space, an optional sign, decimal digits, optional white
    // space; within 32 bits.
    static bool parseWholeNumber(std::string_view text, int32_t& out);

  private:
    const nlohmann::json* find(const char* member);
    void fail(int row, std::string member, std::string what);

    std::string table_;
    nlohmann::json doc_;
    const nlohmann::json* row_ = nullptr;
    int rowNumber_ = 0;
    std::optional<TableError> error_;
};
