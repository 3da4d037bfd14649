#pragma once
// The game's command line: the engine's options, which the engine reads, and the game's own,
// read here from the words the engine hands over.
#include <string>
#include <vector>

#include "engine/app/Options.h"

// The program's name: it leads every line the game and the engine say, and names the data folder.
inline constexpr const char* kProgramName = "curbside";
inline constexpr const char* kWindowTitle = "Curbside";

struct GameOptions : eng::Options {
    GameOptions() { windowTitle = kWindowTitle; }

    int level = 0;  // 0: not given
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

    struct Parsed;
    // Names the program (kProgramName), then reads the engine's options and the game's.
    static Parsed Parse(const std::vector<std::string>& args);
    static Parsed Parse(int argc, char** argv);
    // Every option of both, and the other forms of the line.
    static const std::string& Usage();
    // -1 to go on, else the exit code after the help (0) or the one-line error and the usage (2).
    static int CommandLineExit(const Parsed& parsed, std::FILE* out = stdout,
                               std::FILE* err = stderr);
};

struct GameOptions::Parsed {
    GameOptions options;
    std::string error;  // empty when the line was good
    bool help = false;
};
