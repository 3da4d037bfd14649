#pragma once
// Reads a whole file into memory, refusing what is not a plain readable file of a sane size: a
// folder, a device that never ends (/dev/zero), a file past `maxBytes`. Never throws.
//   std::string text, why;
//   if (!eng::FileReader::read(path, text, 1 << 20, &why)) say(why);
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

class FileReader {
  public:
    // False, with a one-line `error` naming the file, when it cannot be had whole.
    static bool read(const std::filesystem::path& file, std::string& out, size_t maxBytes,
                     std::string* error = nullptr);
};

}  // namespace eng
