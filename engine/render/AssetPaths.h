#pragma once
// Where the game's assets folder is: $CURBSIDE_ASSETS, else "assets" next to the executable (or
// one folder up), else the source tree's assets folder.
#include <string>
#include <string_view>

namespace eng {

class AssetPaths {
public:
    static const std::string& root();
    // Overrides the folder (tests); an empty string goes back to the search above.
    static void setRoot(std::string folder);
    // root/sprites/<name>.svg
    static std::string spritePath(std::string_view name);
};

}  // namespace eng
