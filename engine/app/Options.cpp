#include "engine/app/Options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace eng {
namespace {

// Whole strings only: no sign for unsigned values, no spaces, no hex, no inf or nan.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: curbside [--data-dir DIR] [--seed N] [--level N] [--window WxH] [--fullscreen]\n"
           "                [--headless] [--seconds S] [--screenshot FILE] [--input FILE]\n"
           "                [--autopilot] [--levels K] [--report FILE]\n"
           "                [--package AD|UNION|WHITE] [--offline] [--lang en|zh]\n"
           "       curbside --map N FILE.png\n"
           "       curbside [--data-dir DIR] --dump-store\n";
}

ParsedOptions parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    size_t i = 0;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    // The next word is the option's value unless it is missing, empty or another option.
    auto value = [&](std::string& out) {
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
            return false;
        out = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed)) return fail("--seed needs a whole number");
            o.seedGiven = true;
        } else if (a == "--level") {
            if (!value(v) || !parseNumber(v, o.level) || o.level < 1)
                return fail("--level needs a level number of 1 or more");
        } else if (a == "--window") {
            size_t x = std::string::npos;
            if (!value(v) || (x = v.find('x')) == std::string::npos ||
                !parseNumber(v.substr(0, x), o.windowWidth) ||
                !parseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 ||
                o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384)
                return fail("--window needs WIDTHxHEIGHT, for example 540x960");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(v) || !parseNumber(v, o.seconds) || o.seconds < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a PNG file name");
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value(v)) return fail("--input needs a file of touches");
            o.input = v;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--levels") {
            if (!value(v) || !parseNumber(v, o.levels) || o.levels < 1)
                return fail("--levels needs a count of 1 or more");
            o.levelsGiven = true;
        } else if (a == "--report") {
            if (!value(v)) return fail("--report needs a file name");
            o.report = v;
        } else if (a == "--package") {
            if (!value(v) || (v != "AD" && v != "UNION" && v != "WHITE"))
                return fail("--package needs AD, UNION or WHITE");
            o.package = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--lang") {
            if (!value(v) || (v != "en" && v != "zh")) return fail("--lang needs en or zh");
            o.lang = v;
        } else if (a == "--map") {
            std::string file;
            if (!value(v) || !parseNumber(v, o.mapLevel) || o.mapLevel < 1 || !value(file))
                return fail("--map needs a level number and a PNG file name");
            o.mapFile = file;
        } else if (a == "--dump-store") {
            o.dumpStore = true;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return r;
}

int commandLineExit(const ParsedOptions& parsed, std::FILE* out, std::FILE* err) {
    if (!parsed.error.empty()) {
        std::fprintf(err, "curbside: %s\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    if (parsed.help) {
        std::fputs(usageText(), out);
        return 0;
    }
    return -1;
}

}  // namespace eng
