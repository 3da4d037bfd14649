#include "engine/assets/JsonAsset.h"

#include "engine/assets/Assets.h"

namespace eng {

bool JsonAsset::parse(std::string_view text, nlohmann::json& out, std::string* error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        if (error) {
            // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> the
            // part after the tag, on one line.
            std::string what = e.what();
            size_t cut = what.find("] ");
            *error = cut == std::string::npos ? what : what.substr(cut + 2);
            for (char& c : *error)
                if (c == '\n' || c == '\r') c = ' ';
        }
        return false;
    }
}

bool JsonAsset::read(std::string_view name, nlohmann::json& out, std::string* error) {
    std::string text;
    if (!Assets::readText(name, text, error)) return false;
    return parse(text, out, error);
}

}  // namespace eng
