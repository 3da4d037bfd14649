// citysheet OUT.png [--cell W] [--columns N] FILE[@X,Y,W,H][=CAPTION]...
// (@X,Y,W,H takes that part of the picture, in its pixels)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PhotoSheet.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: citysheet OUT.png [--cell W] [--columns N] FILE[@X,Y,W,H][=CAPTION]...\n");
    return 2;
}

// Takes the whole string or nothing: "12x" fails because parsing stops before its end, and `out`
// is then unchanged. An empty string reads as 0, which the callers' lower limits refuse.
bool parseInt(const char* s, int lo, int hi, int* out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!end || *end || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string out = argv[1];
    tools::PhotoSheetOptions o;
    std::vector<tools::Photo> photos;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cell" && i + 1 < argc) {
            if (!parseInt(argv[++i], 16, 2048, &o.cellWidth)) return usage();
        } else if (a == "--columns" && i + 1 < argc) {
            if (!parseInt(argv[++i], 1, 100, &o.columns)) return usage();
        } else if (a.rfind("--", 0) == 0) {
            // An option given last, without its value, also ends up here.
            return usage();
        } else {
            // The first '=' ends the file part, so a caption may hold further '=' or '@' signs.
            // "a.png@10,20,300,200=Old town" gives the file a.png, the crop 10,20,300,200 and the
            // caption "Old town".
            const size_t eq = a.find('=');
            tools::Photo p{a.substr(0, eq), eq == std::string::npos ? "" : a.substr(eq + 1)};
            if (const size_t at = p.file.find('@'); at != std::string::npos) {
                if (std::sscanf(p.file.c_str() + at + 1, "%d,%d,%d,%d", &p.cropX, &p.cropY,
                                &p.cropW, &p.cropH) != 4)
                    return usage();
                // Cut only after sscanf has read the numbers, since they are in this same string.
                p.file.resize(at);
            }
            photos.push_back(p);
        }
    }
    // Reached with no picture when the arguments held only options.
    if (photos.empty()) return usage();
    std::string error;
    if (!tools::PhotoSheet::write(photos, out, o, &error)) {
        std::fprintf(stderr, "citysheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu pictures -> %s\n", photos.size(), out.c_str());
    return 0;
}
