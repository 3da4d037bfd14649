#pragma once
// A file's bytes mapped read-only into memory rather than copied: only the pages that are read
// become resident, and the system may drop them again under pressure (they are the file's own).
// For large files read in small parts, such as fonts, of which a run touches a few tables and
// the glyphs it shows. Refuses what FileReader refuses (a folder, a device, a file past
// `maxBytes`) and an empty file. The file must not shrink while it is mapped: the fonts and
// content it serves are replaced, not rewritten in place.
//   eng::MappedFile font;
//   if (!font.open(path, 64 << 20, &why)) say(why);
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps `file` (letting go of what was mapped before); false, with a one-line `error` naming
    // the file, when it cannot be had whole.
    bool open(const std::filesystem::path& file, size_t maxBytes, std::string* error = nullptr);
    void close();

    bool empty() const { return size_ == 0; }
    const char* data() const { return static_cast<const char*>(data_); }
    size_t size() const { return size_; }
    std::string_view bytes() const { return {data(), size_}; }

  private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace eng
