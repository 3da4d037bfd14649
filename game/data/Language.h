#pragma once
// The languages the game speaks. The stored choice is the language's code under "Language".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language : int { English = 0, Chinese = 1 };

inline constexpr Language kLanguages[] = {Language::English, Language::Chinese};

namespace language {

// "en" or "zh".
std::string_view code(Language l);
// The language of a code "en" or "zh"; nothing for anything else.
std::optional<Language> parse(std::string_view code);
// Chinese for a system locale that starts with "zh" ("zh", "zh_CN", "zh-Hans"), English otherwise.
Language fromLocale(std::string_view locale);
// The first of the system's preferred locales decides; English when there is none.
Language fromPreferred(const std::vector<std::string>& locales);

}  // namespace language
