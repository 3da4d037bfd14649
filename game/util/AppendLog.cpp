/*
 * Holds one stdio file open between appends, and reopens it when the folder changes or a write has
 * failed.
 */
#include "game/util/AppendLog.h"

AppendLog::~AppendLog() {
    close();
}

AppendLog& AppendLog::operator=(const AppendLog& o) {
    if (this == &o) return *this;
    close();
    name_ = o.name_;
    // Only the name is taken over; sharing the handle would have two objects close the same file.
    folder_.clear();
    return *this;
}

void AppendLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool AppendLog::append(const std::filesystem::path& folder, std::string_view line) {
    if (!file_ || folder.native() != folder_.native()) {
        close();
        folder_ = folder;
        file_ = std::fopen((folder / name_).c_str(), "a");
        if (!file_) return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!written) close();  // the next line tries a fresh open
    return written;
}
