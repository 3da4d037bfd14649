// svgsheet FOLDER OUT.png [--cell N] [--columns N] [--bg RRGGBB] [--checker] [--no-labels]
//          [--match TEXT]
// Rasterises every SVG below FOLDER into one grid PNG, the way the game rasterises its sprites.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/svgsheet/SvgRaster.h"
#include "tools/svgsheet/SvgSheet.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: svgsheet FOLDER OUT.png [--cell N] [--columns N] [--bg RRGGBB] "
                 "[--checker] [--no-labels] [--match TEXT]\n");
    return 2;
}

bool parseInt(const char* s, int lo, int hi, int* out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // The whole argument must be a number, so "12x" fails on the leftover text. An empty string
    // parses as 0 and is refused only because both callers set a lower bound above 0.
    if (!end || *end || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string root = argv[1], out = argv[2];
    tools::SheetOptions o;
    std::vector<std::string> matches;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last matches no branch that reads argv[++i], so
        // it ends in usage() instead of reading past the arguments.
        bool more = i + 1 < argc;
        if (a == "--cell" && more) {
            if (!parseInt(argv[++i], 16, 2048, &o.cell)) return usage();
        } else if (a == "--columns" && more) {
            if (!parseInt(argv[++i], 1, 100, &o.columns)) return usage();
        } else if (a == "--bg" && more) {
            char* end = nullptr;
            // Read as hexadecimal, so 6b6f74 becomes 0x6b6f74, the packed form fillCell splits
            // into red, green and blue.
            o.background = static_cast<unsigned>(std::strtoul(argv[++i], &end, 16));
            if (!end || *end) return usage();
        } else if (a == "--checker") {
            o.checker = true;
        } else if (a == "--no-labels") {
            o.labels = false;
        } else if (a == "--match" && more) {
            matches.emplace_back(argv[++i]);
        } else {
            return usage();
        }
    }
    std::vector<std::string> files;
    for (const std::string& f : tools::SvgRaster::findSvgs(root)) {
        bool keep = matches.empty();
        // Several --match options widen the choice: a file stays if its path contains at least one
        // of the texts, and with none given every file stays.
        for (const std::string& m : matches) keep = keep || f.find(m) != std::string::npos;
        if (keep) files.push_back(f);
    }
    std::string error;
    int drawn = tools::SvgSheet::write(files, root, out, o, &error);
    // The error text was already copied into a std::string, so it outlives the SDL shutdown.
    SDL_Quit();
    if (drawn < 0) {
        std::fprintf(stderr, "svgsheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d of %zu pictures -> %s\n", drawn, files.size(), out.c_str());
    // Exit code 0 means every chosen picture was drawn; a sheet with even one failed cell is still
    // written but returns 1, and bad arguments return 2.
    return drawn == static_cast<int>(files.size()) ? 0 : 1;
}
