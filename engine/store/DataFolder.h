#pragma once
// Where a program keeps what it writes: the --data-dir folder, else $XDG_DATA_HOME/PROGRAM,
// else ~/.local/share/PROGRAM.
#include <filesystem>
#include <string>

namespace eng {

class DataFolder {
  public:
    // `given` is the --data-dir value (empty when not given), `program` the program's name. Returns
    // an empty path only when neither the environment nor the password database names a home
    // folder.
    static std::filesystem::path resolve(const std::string& given, const std::string& program);
    // The store's file inside a data folder.
    static std::filesystem::path storeFile(const std::filesystem::path& folder);
};

}  // namespace eng
