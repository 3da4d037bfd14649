/*
 * Converts between languages, their stored codes and system locale names; whatever is not
 * recognised as Chinese in a locale falls back to English.
 */
#include "game/data/Language.h"

#include <cctype>

namespace language {

std::string_view code(Language l) {
    return l == Language::Chinese ? "zh" : "en";
}

std::optional<Language> parse(std::string_view c) {
    if (c == "en") return Language::English;
    if (c == "zh") return Language::Chinese;
    return std::nullopt;
}

Language fromLocale(std::string_view locale) {
    if (locale.size() < 2) return Language::English;
    // The cast matters because tolower is undefined for negative char values.
    const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0])));
    const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])));
    // The third character must be a separator, so "zh-Hans" matches but "zho" does not.
    const bool zh =
        a == 'z' && b == 'h' && (locale.size() == 2 || locale[2] == '_' || locale[2] == '-');
    return zh ? Language::Chinese : Language::English;
}

Language fromPreferred(const std::vector<std::string>& locales) {
    return locales.empty() ? Language::English : fromLocale(locales.front());
}

}  // namespace language
