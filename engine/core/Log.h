#pragma once
// The one way the engine and the program say something on stderr: one line per call, led by
// the program's name ("name: what happened"), dropped when under the level filter. Tests and
// tools catch the lines with a LogCapture instead.
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The name that leads every line and names the program's data folder; the program sets it
// before anything is said. Empty until then (the lines are then the bare messages).
void setProgramName(std::string_view name);
const std::string& programName();

// Lines under `least` are dropped. Info by default.
void setLogLevel(LogLevel least);
LogLevel logLevel();
// "debug", "info", "warning" or "error"; false (and nothing changed) for any other word.
bool parseLogLevel(std::string_view word, LogLevel& out);

// Says one line, printf-style; a trailing newline in `format` is not needed.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// While one lives, the lines that pass the filter gather in text() instead of going to stderr
// (the latest capture wins; the one before it comes back when it ends).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

  private:
    friend void log(LogLevel, const char*, ...);
    std::string text_;
    LogCapture* previous_ = nullptr;
};

}  // namespace eng
