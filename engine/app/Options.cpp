/*
 * Turns the command line into Options plus the words left for the program. parseOptions walks the
 * words once, with optionValue stepping over each value and parseNumber checking numbers, and
 * stops at the first error. commandLineExit then turns the error or the help flag into output and
 * an exit code.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace eng {
namespace {

// Succeeds only when from_chars uses up the whole string, so "12px" fails at the p. A number too
// large for T fails through ec, and out is written only on success.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // from_chars accepts "inf" and "nan" for floating-point types, so they are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

bool parseWholeNumber(const std::string& s, int& out) {
    return parseNumber(s, out);
}

bool optionValue(const std::vector<std::string>& args, size_t& i, std::string& out) {
    // Only a leading "--" marks an option, so "-5" passes as a value and is left to the caller's
    // own checks.
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
        return false;
    out = args[++i];
    return true;
}

const char* optionsUsage() {
    return "[--data-dir DIR] [--seed N] [--window WxH] [--fullscreen] [--headless] [--seconds S] "
           "[--screenshot FILE] [--input FILE] [--log-level debug|info|warning|error]";
}

std::vector<std::string> arguments(int argc, char** argv) {
    std::vector<std::string> args;
    // Starting at 1 also gives an empty list when argc is 0.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after help, so a later mistake is still found and commandLineExit
            // reports it ahead of the help text.
            r.help = true;
        } else if (a == "--data-dir") {
            if (!optionValue(args, i, v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!optionValue(args, i, v) || !parseNumber(v, o.seed))
                return fail("--seed needs a whole number");
            o.seedGiven = true;
        } else if (a == "--window") {
            size_t x = std::string::npos;
            // The order matters: v must be read before x is searched for, and both sizes parsed
            // before their range is tested. "540x960" splits at index 3 into 540 and 960;
            // "540x960x2" fails because the second part is not all number.
            if (!optionValue(args, i, v) || (x = v.find('x')) == std::string::npos ||
                !parseNumber(v.substr(0, x), o.windowWidth) ||
                !parseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 ||
                o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384)
                return fail("--window needs WIDTHxHEIGHT, for example 540x960");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            if (!optionValue(args, i, v) || !parseNumber(v, o.seconds) || o.seconds < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
        } else if (a == "--screenshot") {
            if (!optionValue(args, i, v)) return fail("--screenshot needs a PNG file name");
            o.screenshot = v;
        } else if (a == "--input") {
            if (!optionValue(args, i, v)) return fail("--input needs a file of touches");
            o.input = v;
        } else if (a == "--log-level") {
            if (!optionValue(args, i, v) || !parseLogLevel(v, o.logLevel))
                return fail("--log-level needs debug, info, warning or error");
        } else {
            // The program's: its options and their values, which never look like options.
            r.rest.push_back(a);
        }
    }
    return r;
}

int commandLineExit(const std::string& error, bool help, const std::string& usage, std::FILE* out,
                    std::FILE* err) {
    if (!error.empty()) {
        const std::string& name = programName();
        // The colon is left out when there is no program name. The usage text is printed as it
        // stands, so it must bring its own line end.
        std::fprintf(err, "%s%s%s\n%s", name.c_str(), name.empty() ? "" : ": ", error.c_str(),
                     usage.c_str());
        return 2;
    }
    if (help) {
        std::fputs(usage.c_str(), out);
        return 0;
    }
    return -1;
}

}  // namespace eng
