#pragma once
// Where the game keeps what it writes: the --data-dir folder, else $XDG_DATA_HOME/curbside,
// else ~/.local/share/curbside.
#include <filesystem>
#include <string>

namespace eng {

class DataFolder {
  public:
    // `given` is the --data-dir value (empty when not given). Returns an empty path only when
    // neither the environment nor the password database names a home folder.
    static std::filesystem::path resolve(const std::string& given);
    // The store's file inside a data folder.
    static std::filesystem::path storeFile(const std::filesystem::path& folder);
};

}  // namespace eng
