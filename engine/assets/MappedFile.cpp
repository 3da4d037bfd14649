/*
 * Maps a regular file read-only and owns the mapping until close, a new open, a move or
 * destruction. open checks the descriptor it will map, not the path, and stores the address and
 * size only on success, so a failed open leaves the object empty.
 */
#include "engine/assets/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

MappedFile::~MappedFile() {
    close();
}

// The source is left null and zero, so its destructor unmaps nothing and the mapping keeps a
// single owner.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test a self-move would unmap the object's own bytes.
    if (this != &other) {
        close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void MappedFile::close() {
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

bool MappedFile::open(const std::filesystem::path& file, size_t maxBytes, std::string* error) {
    close();
    const std::string name = file.string();
    // O_NONBLOCK: opening a FIFO nobody writes to must not hang the game.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(error, "cannot read " + name + ": " + std::strerror(errno));
    struct stat st {};
    // Refusals are gathered here so that the descriptor is closed in one place for all of them.
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = "cannot read " + name + ": " + std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        why = name + " is a folder, not a file";
    else if (!S_ISREG(st.st_mode))
        why = name + " is not a plain file";
    else if (st.st_size == 0)
        why = name + " is empty";
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        why = name + " is larger than the " + std::to_string(maxBytes) + " bytes allowed";
    if (!why.empty()) {
        ::close(fd);
        return fail(error, why);
    }
    const auto size = static_cast<size_t>(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved at once, since closing the descriptor may overwrite errno.
    const int mapError = errno;
    // The mapping holds the file on its own.
    ::close(fd);
    if (p == MAP_FAILED) return fail(error, "cannot map " + name + ": " + std::strerror(mapError));
    data_ = p;
    size_ = size;
    return true;
}

}  // namespace eng
