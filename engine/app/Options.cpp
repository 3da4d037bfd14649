#include "engine/app/Options.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            double v = std::stod(s, &used);
            if (used != s.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}

}  // namespace

const char* usageText() {
    return "usage: curbside [--data-dir DIR] [--seed N] [--level N] [--window WxH] [--fullscreen]\n"
           "                [--headless] [--seconds S] [--screenshot FILE] [--input FILE]\n"
           "                [--autopilot] [--levels K] [--report FILE]\n"
           "                [--package AD|UNION|WHITE] [--offline]\n"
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
    auto value = [&](const std::string& opt, std::string& out) {
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
        out = args[++i];
        (void)opt;
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            r.help = true;
        } else if (a == "--data-dir") {
            if (!value(a, v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(a, v) || !parseNumber(v, o.seed)) return fail("--seed needs a whole number");
            o.seedGiven = true;
        } else if (a == "--level") {
            if (!value(a, v) || !parseNumber(v, o.level) || o.level < 1)
                return fail("--level needs a level number of 1 or more");
        } else if (a == "--window") {
            size_t x = std::string::npos;
            if (!value(a, v) || (x = v.find('x')) == std::string::npos ||
                !parseNumber(v.substr(0, x), o.windowWidth) || !parseNumber(v.substr(x + 1), o.windowHeight) ||
                o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384)
                return fail("--window needs WIDTHxHEIGHT, for example 540x960");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!value(a, v) || !parseNumber(v, o.seconds) || o.seconds < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
        } else if (a == "--screenshot") {
            if (!value(a, v)) return fail("--screenshot needs a PNG file name");
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value(a, v)) return fail("--input needs a file of touches");
            o.input = v;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--levels") {
            if (!value(a, v) || !parseNumber(v, o.levels) || o.levels < 1)
                return fail("--levels needs a count of 1 or more");
            o.levelsGiven = true;
        } else if (a == "--report") {
            if (!value(a, v)) return fail("--report needs a file name");
            o.report = v;
        } else if (a == "--package") {
            if (!value(a, v) || (v != "AD" && v != "UNION" && v != "WHITE"))
                return fail("--package needs AD, UNION or WHITE");
            o.package = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--map") {
            std::string file;
            if (!value(a, v) || !parseNumber(v, o.mapLevel) || o.mapLevel < 1 || !value(a, file))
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

}  // namespace eng
