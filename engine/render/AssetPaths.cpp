/*
 * Finds the assets folder and builds sprite paths from it, with an override that takes precedence
 * over the search.
 */
#include "engine/render/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string& overrideRoot() {
    static std::string r;
    return r;
}

std::string search() {
    if (const char* env = std::getenv("CURBSIDE_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        fs::path exe(base);
        SDL_free(base);
        // SDL's base path ends in a separator, so the first parent_path only strips that:
        // "/game/bin/" becomes "/game/bin", then "/game".
        for (fs::path p : {exe / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::is_directory(p, ec)) return p.string();
    }
    return std::string(CURBSIDE_SOURCE_DIR) + "/assets";
}

}  // namespace

// The search runs once, so later changes to the environment have no effect, while the override is
// looked at on each call.
const std::string& AssetPaths::root() {
    static const std::string found = search();
    return overrideRoot().empty() ? found : overrideRoot();
}

void AssetPaths::setRoot(std::string folder) { overrideRoot() = std::move(folder); }

std::string AssetPaths::spritePath(std::string_view name) {
    std::string p = root();
    p += "/sprites/";
    p += name;
    p += ".svg";
    return p;
}

}  // namespace eng
