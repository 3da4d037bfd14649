#include "engine/assets/JsonAsset.h"

#include "engine/assets/Assets.h"
#include "engine/assets/FileReader.h"

namespace eng {
namespace {

// False, with where it happens, when arrays and objects nest deeper than `max`. Strings are
// skipped with their escapes, so brackets inside them do not count.
bool depthWithin(std::string_view text, int max, std::string* error) {
    int depth = 0, line = 1;
    size_t lineStart = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max) {
                if (error)
                    *error = "nested deeper than " + std::to_string(max) + " levels at line " +
                             std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string JsonAsset::cut(std::string s, size_t maxBytes) {
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (s.size() <= maxBytes) return s;
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s + "...";
}

std::string JsonAsset::quote(const nlohmann::json& v, size_t maxBytes) {
    return cut(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), maxBytes);
}

bool JsonAsset::parse(std::string_view text, nlohmann::json& out, std::string* error) {
    if (!depthWithin(text, kMaxDepth, error)) return false;
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (
        const nlohmann::json::exception& e) {  // parse_error, and out_of_range for a number too big
        if (error) {
            // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> the
            // part after the tag, on one line.
            std::string what = e.what();
            size_t tag = what.find("] ");
            // The parser quotes what it last read, which may be a whole line of the file.
            *error = cut(tag == std::string::npos ? what : what.substr(tag + 2), 3 * kMaxQuote);
        }
        return false;
    }
}

bool JsonAsset::readFile(const std::filesystem::path& file, nlohmann::json& out,
                         std::string* error) {
    std::string text;
    if (!FileReader::read(file, text, Assets::kMaxTextBytes, error)) return false;
    return parse(text, out, error);
}

bool JsonAsset::read(std::string_view name, nlohmann::json& out, std::string* error) {
    auto file = Assets::resolve(name, ".json", error);
    return file && readFile(*file, out, error);
}

}  // namespace eng
