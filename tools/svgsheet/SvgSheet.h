#pragma once
// A grid of rasterised pictures with their names, saved as one PNG to look at.
#include <string>
#include <vector>

namespace tools {

struct SheetOptions {
    int cell = 160;  // pixels of the square a picture is fitted into
    int columns = 8;
    unsigned background = 0x6b6f74;  // RGB behind the pictures (road-ish grey by default)
    bool checker = false;            // a light checkerboard instead, to see transparency
    bool labels = true;
};

class SvgSheet {
  public:
    // Writes the sheet of files (names shown relative to root); returns the number drawn or -1.
    static int write(const std::vector<std::string>& files, const std::string& root,
                     const std::string& outPng, const SheetOptions& options, std::string* error);
};

}  // namespace tools
