#pragma once
// A named resource read and parsed as JSON.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class JsonAsset {
  public:
    // Far deeper than any of our documents; nesting without end would exhaust the stack of
    // every recursive walk of the value (printing it for a message, comparing, copying).
    static constexpr int kMaxDepth = 64;
    // Messages quote at most this much of a value or of the parser's words.
    static constexpr size_t kMaxQuote = 60;

    // Parses `text`; false, with a one-line `error` (where and what), when it is not JSON or is
    // nested deeper than kMaxDepth.
    static bool parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
    // `v` as JSON text for a message: one line, cut to about `maxBytes` (on a character
    // boundary, marked with "...").
    static std::string quote(const nlohmann::json& v, size_t maxBytes = kMaxQuote);
    // `s` cut the same way.
    static std::string cut(std::string s, size_t maxBytes = kMaxQuote);
    // Reads `file` whole and parses it: every JSON file the game reads comes through here or
    // through parse. False, with a one-line `error`, when it is not a plain file (a folder or a
    // device in its place), is larger than Assets::kMaxTextBytes, or does not parse.
    static bool readFile(const std::filesystem::path& file, nlohmann::json& out,
                         std::string* error = nullptr);
    // Reads the resource `name` (see Assets) the same way.
    static bool read(std::string_view name, nlohmann::json& out, std::string* error = nullptr);
};

}  // namespace eng
