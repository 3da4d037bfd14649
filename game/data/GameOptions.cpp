/*
 * Turns the words of the command line into a GameOptions in two steps: the engine's parser takes
 * its own options first, and the loop here walks the words left in `rest`. Reading stops at the
 * first error, so a Parsed with a non-empty `error` keeps just what was read before it. The usage
 * text is laid out once and handed to the engine together with the parsed error and help flag,
 * which decide the exit code.
 */
#include "game/data/GameOptions.h"

#include "engine/core/Log.h"

namespace {

// The game's options for the usage text, after the engine's.
constexpr const char* kGameUsage =
    "[--level N] [--autopilot] [--levels K] [--report FILE] [--package AD|UNION|WHITE] "
    "[--offline] [--lang en|zh]";

// Bracketed options laid out in lines under 100 columns, the first one led by `lead`.
std::string wrapOptions(const std::string& lead, const std::string& options) {
    // Continuation lines start under the first option, so the indent is as wide as the lead.
    const std::string indent(lead.size(), ' ');
    std::string text = lead, line;
    size_t i = 0;
    while (i < options.size()) {
        size_t close = options.find(']', i);
        // Without a closing bracket the rest of the text becomes one last word, so the loop still
        // ends.
        if (close == std::string::npos) close = options.size() - 1;
        // Cutting at the bracket and not at spaces keeps an option and its value, such as
        // "[--level N]", on one line.
        const std::string word = options.substr(i, close + 1 - i);
        // The lead "usage: curbside " takes 16 columns, which leaves 84 for options. An option too
        // long for that still gets a line of its own, because an empty line is never flushed.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > 100) {
            text += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        i = close + 1;
        while (i < options.size() && options[i] == ' ') ++i;
    }
    return text + line + "\n";
}

}  // namespace

GameOptions::Parsed GameOptions::Parse(int argc, char** argv) {
    return Parse(eng::arguments(argc, argv));
}

GameOptions::Parsed GameOptions::Parse(const std::vector<std::string>& args) {
    eng::setProgramName(kProgramName);
    Parsed r;
    eng::ParsedOptions engine = eng::parseOptions(args);
    // Assigns the engine's base part alone and leaves the game's fields at their defaults. It also
    // overwrites the title set by the constructor, hence the next line.
    static_cast<eng::Options&>(r.options) = engine.options;
    r.options.windowTitle = kWindowTitle;
    r.help = engine.help;
    if (!engine.error.empty()) {
        r.error = engine.error;
        return r;
    }
    GameOptions& o = r.options;
    const std::vector<std::string>& words = engine.rest;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& a = words[i];
        std::string v;
        if (a == "--level") {
            if (!eng::optionValue(words, i, v) || !eng::parseWholeNumber(v, o.level) || o.level < 1)
                return fail("--level needs a level number of 1 or more");
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--levels") {
            if (!eng::optionValue(words, i, v) || !eng::parseWholeNumber(v, o.levels) ||
                o.levels < 1)
                return fail("--levels needs a count of 1 or more");
            // Tells an explicit "--levels 1" from the default, which is 1 as well.
            o.levelsGiven = true;
        } else if (a == "--report") {
            if (!eng::optionValue(words, i, v)) return fail("--report needs a file name");
            o.report = v;
        } else if (a == "--package") {
            if (!eng::optionValue(words, i, v) || (v != "AD" && v != "UNION" && v != "WHITE"))
                return fail("--package needs AD, UNION or WHITE");
            o.package = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--lang") {
            if (!eng::optionValue(words, i, v) || (v != "en" && v != "zh"))
                return fail("--lang needs en or zh");
            o.lang = v;
        } else if (a == "--map") {
            std::string file;
            // Two values follow this option, so the second call relies on the first having moved
            // `i` past the number. The number is checked before the file name is read.
            if (!eng::optionValue(words, i, v) || !eng::parseWholeNumber(v, o.mapLevel) ||
                o.mapLevel < 1 || !eng::optionValue(words, i, file))
                return fail("--map needs a level number and a PNG file name");
            o.mapFile = file;
        } else if (a == "--dump-store") {
            o.dumpStore = true;
        } else {
            // A stray word without dashes ends here too.
            return fail("unknown option '" + a + "'");
        }
    }
    // An option given twice keeps its last value, since each one simply overwrites its field.
    return r;
}

const std::string& GameOptions::Usage() {
    static const std::string text =
        wrapOptions(std::string("usage: ") + kProgramName + " ",
                    std::string(eng::optionsUsage()) + " " + kGameUsage) +
        "       " + kProgramName + " --map N FILE.png\n" + "       " + kProgramName +
        " [--data-dir DIR] --dump-store\n";
    return text;
}

int GameOptions::CommandLineExit(const Parsed& parsed, std::FILE* out, std::FILE* err) {
    return eng::commandLineExit(parsed.error, parsed.help, Usage(), out, err);
}
