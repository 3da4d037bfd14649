#pragma once
// The engine's part of the command line. The engine reads its own options and hands every other
// word, in order, to the program, which reads its own from them and refuses what is left.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

struct Options {
    std::string dataDir;  // empty: the platform's data folder
    uint64_t seed = 1;
    bool seedGiven = false;
    int windowWidth = 540, windowHeight = 960;
    bool fullscreen = false;
    bool headless = false;
    double seconds = -1;  // < 0: run until the program quits
    std::string screenshot;
    std::string input;
    LogLevel logLevel = LogLevel::Info;
    std::string windowTitle;  // the program's, not the line's
};

struct ParsedOptions {
    Options options;
    std::vector<std::string> rest;  // the words the engine does not read, for the program
    std::string error;              // empty when the engine's part was good
    bool help = false;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// The words after the program's name.
std::vector<std::string> arguments(int argc, char** argv);

// The engine's options for a usage text, one bracketed option after another on one line.
const char* optionsUsage();

// Reads the next word of `args` after `i` as the value of the option at `i`, moving `i` on: false
// when it is missing, empty or another option. The program reads its own options the same way.
bool optionValue(const std::vector<std::string>& args, size_t& i, std::string& out);
// Whole strings only: no sign for unsigned values, no spaces, no hex, no inf or nan.
bool parseWholeNumber(const std::string& s, int& out);

// What the program does with a parsed line before anything else: -1 to go on; otherwise the exit
// code, after printing `usage` (help, code 0) or the one-line error and `usage` (code 2). The
// error line is led by the program's name.
int commandLineExit(const std::string& error, bool help, const std::string& usage,
                    std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace eng
