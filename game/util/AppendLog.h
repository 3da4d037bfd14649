#pragma once
// A text file in a folder that lines are added to, one at a time: opened when the first line is
// written (and again when the folder changes), kept open, and flushed after every line so that
// each reaches the system at once, as if the file were opened for it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

class AppendLog {
  public:
    explicit AppendLog(std::string_view fileName) : name_(fileName) {}
    ~AppendLog();
    // A copy (an object cloned with its owner) writes to the same file name; it opens its own.
    AppendLog(const AppendLog& o) : name_(o.name_) {}
    AppendLog& operator=(const AppendLog& o);

    // Adds `line` and a line break to the file in `folder`. False when the file cannot be
    // opened or written; the line is then dropped.
    bool append(const std::filesystem::path& folder, std::string_view line);

  private:
    void close();

    std::string name_;
    std::filesystem::path folder_;  // the folder of the open file
    std::FILE* file_ = nullptr;
};
