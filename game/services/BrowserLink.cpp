#include "game/services/BrowserLink.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/services/ServiceSettings.h"

bool BrowserLink::Open(std::string_view url) {
    if (!ServiceSettings::WebAddress(url)) {
        // The address is shown only up to its first odd character, so the line stays one line.
        std::string shown;
        for (char c : url.substr(0, 80)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
        eng::log(eng::LogLevel::Warning, "not opening \"%s\": only http and https pages open",
                 shown.c_str());
        return false;
    }
    if (opener) return opener(url);
    const std::string text(url);
    return SDL_OpenURL(text.c_str()) == 0;
}
