#pragma once
// The command line of the game.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Options {
    std::string dataDir;  // empty: the platform's data folder
    uint64_t seed = 1;
    bool seedGiven = false;
    int level = 0;  // 0: not given
    int windowWidth = 540, windowHeight = 960;
    bool fullscreen = false;
    bool headless = false;
    double seconds = -1;  // < 0: run until the game quits
    std::string screenshot;
    std::string input;
    bool autopilot = false;
    int levels = 1;
    bool levelsGiven = false;
    std::string report;
    std::string package = "AD";
    bool offline = false;
    std::string lang;  // "en" or "zh" for this run; empty: the stored choice, else the system's
    int mapLevel = 0;  // --map N FILE
    std::string mapFile;
    bool dumpStore = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the line was good
    bool help = false;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
ParsedOptions parseOptions(int argc, char** argv);
const char* usageText();
// What the program does with a parsed line before anything else: -1 to go on; otherwise the
// exit code, after printing the usage (help, code 0) or the one-line error and the usage (code 2).
int commandLineExit(const ParsedOptions& parsed, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace eng
