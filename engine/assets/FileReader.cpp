#include "engine/assets/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eng {

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

bool FileReader::read(const std::filesystem::path& file, std::string& out, size_t maxBytes,
                      std::string* error) {
    out.clear();
    const std::string name = file.string();
    // O_NONBLOCK: opening a FIFO nobody writes to must not hang the game.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return fail(error, "cannot read " + name + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(error, "cannot read " + name + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(error, name + " is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail(error, name + " is not a plain file");
    const std::string tooBig =
        name + " is larger than the " + std::to_string(maxBytes) + " bytes allowed";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(error, tooBig);
    // One byte more than the file, so that its end shows without growing the string: doubling
    // it there left every picture's text held in twice its size.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    const size_t room = out.size();
    size_t done = 0;
    // The file may grow while it is read: read to its end, up to the limit.
    for (;;) {
        if (done == out.size()) {
            if (out.size() > maxBytes) return fail(error, tooBig);
            out.resize(std::min(maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            return fail(error, "cannot read " + name + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes) {
        out.clear();
        return fail(error, tooBig);
    }
    out.resize(done);
    if (out.size() >= room) out.shrink_to_fit();  // it grew while read
    return true;
}

}  // namespace eng
