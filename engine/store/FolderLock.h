#pragma once
// One game per data folder: an exclusive flock on the folder itself, held while the object lives
// and released by the system when the process ends, however it ends. Readers of the store
// (--dump-store) never take it.
#include <filesystem>
#include <string>

namespace eng {

class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& o) noexcept;
    FolderLock& operator=(FolderLock&& o) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Taken, Held, Failed };
    // Creates the folder if needed and takes the lock. Held: another process has it.
    Result acquire(const std::filesystem::path& folder, std::string& error);
    bool locked() const { return fd_ >= 0; }
    void release();

  private:
    int fd_ = -1;
};

}  // namespace eng
