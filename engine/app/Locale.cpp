/*
 * Copies SDL's list of preferred locales into lower-case strings, in the same order, then frees
 * the list.
 */
#include "engine/app/Locale.h"

#include <SDL.h>

#include <cctype>

namespace eng {

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("_") + l->country;
        // tolower is undefined for negative char values, hence the unsigned char.
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.push_back(std::move(code));
    }
    SDL_free(list);
    return out;
}

}  // namespace eng
