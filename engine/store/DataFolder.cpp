/*
 * Works out paths as plain values: no folder is created or checked here, and a given path is
 * returned as it stands, without the program's name added.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {
namespace fs = std::filesystem;

fs::path DataFolder::resolve(const std::string& given, const std::string& program) {
    if (!given.empty()) return fs::path(given);
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / program;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so the password database is asked instead.
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / program;
}

fs::path DataFolder::storeFile(const fs::path& folder) {
    return folder / "progress.db";
}

}  // namespace eng
