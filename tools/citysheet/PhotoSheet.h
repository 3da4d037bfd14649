#pragma once
// Screenshots laid out in a grid, each scaled to the cell's width with its caption under it,
// saved as one PNG.
#include <string>
#include <vector>

namespace tools {

struct Photo {
    std::string file;
    std::string caption;
    int cropX = 0, cropY = 0, cropW = 0, cropH = 0;  // a part of the picture (zero size: all)
};

struct PhotoSheetOptions {
    int cellWidth = 160;
    int columns = 10;
    int gap = 6;
    unsigned background = 0x24272b;
};

class PhotoSheet {
  public:
    // Returns false with a message when a picture cannot be read or the sheet cannot be written.
    static bool write(const std::vector<Photo>& photos, const std::string& outPng,
                      const PhotoSheetOptions& options, std::string* error);
};

}  // namespace tools
