/*
 * Filters a message by level, formats it and hands it, led by the program's name, to the newest
 * capture or, without one, to stderr. The name, filter and capture are process-wide, and captures
 * form a chain in which each remembers the one it replaced.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

// Built on first use, so a static initialiser elsewhere may set the name early.
std::string& nameStore() {
    static std::string name;
    return name;
}
LogLevel g_least = LogLevel::Info;
LogCapture* g_capture = nullptr;

}  // namespace

void setProgramName(std::string_view name) {
    nameStore() = name;
}
const std::string& programName() {
    return nameStore();
}

void setLogLevel(LogLevel least) {
    g_least = least;
}
LogLevel logLevel() {
    return g_least;
}

bool parseLogLevel(std::string_view word, LogLevel& out) {
    static constexpr struct {
        std::string_view word;
        LogLevel level;
    } kWords[] = {{"debug", LogLevel::Debug},
                  {"info", LogLevel::Info},
                  {"warning", LogLevel::Warning},
                  {"error", LogLevel::Error}};
    for (const auto& w : kWords) {
        if (w.word != word) continue;
        out = w.level;
        return true;
    }
    return false;
}

void log(LogLevel level, const char* format, ...) {
    // Relies on LogLevel running from least to most severe: at the default Info, just Debug is
    // dropped, before any formatting.
    if (level < g_least) return;
    // A fixed buffer: saying something never allocates, and a runaway message is cut, not lost.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string_view message(text);
    while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    const std::string& name = programName();
    if (g_capture) {
        if (!name.empty()) g_capture->text_.append(name).append(": ");
        g_capture->text_.append(message).push_back('\n');
        return;
    }
    // One write per line, so that lines of processes sharing the stream do not interleave.
    if (name.empty())
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    else
        std::fprintf(stderr, "%s: %.*s\n", name.c_str(), static_cast<int>(message.size()),
                     message.data());
}

LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    // Captures must end in reverse order of their making, or this brings back one that is already
    // gone.
    g_capture = previous_;
}

}  // namespace eng
