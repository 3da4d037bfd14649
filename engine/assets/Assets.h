#pragma once
// Named resources of the game's content: "config/level" is <assets>/config/level.json. The
// assets folder is $CURBSIDE_ASSETS, else the "assets" folder next to the executable, else the
// source tree's.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Assets {
  public:
    // The assets folder (found once, on first use).
    static const std::filesystem::path& root();
    // Points every later lookup at `folder` (tests, tools); an empty path finds it again.
    static void setRoot(const std::filesystem::path& folder);

    // A name is one or more '/'-separated parts of letters, digits, '_', '-' and '.', none of
    // them empty, "." or "..": it can only name something inside the assets folder.
    static bool validName(std::string_view name);
    // The file for `name` with `extension` (".json", ".svg", ...), or nothing for a name that
    // is not valid; `error` says why.
    static std::optional<std::filesystem::path> resolve(std::string_view name,
                                                        std::string_view extension,
                                                        std::string* error = nullptr);
    // Content texts larger than this are refused as not ours.
    static constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;
    // The text of the resource `name` (a .json file). False, with `error` set, when the name is
    // not valid or the file cannot be read whole (a folder in its place, too large).
    static bool readText(std::string_view name, std::string& out, std::string* error = nullptr);
};

}  // namespace eng
