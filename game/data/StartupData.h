#pragma once
// The data side of starting the game, before the first frame: find the data folder, answer
// --dump-store, check the shipped tables, take the folder's lock and open the store. Lives as
// long as the game runs (it holds the lock and the store).
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/FolderLock.h"
#include "engine/store/Store.h"
#include "game/data/GameOptions.h"
#include "game/data/Language.h"
#include "game/data/TableError.h"

class StartupData {
  public:
    // -1 when the game goes on; otherwise the exit code (0 after --dump-store, whose JSON goes to
    // `out`; 1 after an error, which is logged in one line). A damaged store is logged and the
    // game goes on. Names the program first, so every line says whose it is.
    int begin(const GameOptions& options, std::ostream& out = std::cout);

    // The check of content the data layer does not read itself (the level layouts and road
    // templates), run beside the tables' own: a fault stops the game the same way.
    std::function<std::optional<TableError>()> contentCheck;

    // The system's preferred languages, most preferred first (set before begin; empty: English).
    std::vector<std::string> systemLanguages;

    const std::filesystem::path& dataFolder() const { return folder_; }
    eng::Store* store() const { return store_.get(); }
    // The line about a damaged store, for the screen to show (empty when there was none).
    const std::string& notice() const { return notice_; }

    // Closes the store (its last writes and its checkpoint, as its destructor would) and lets go
    // of the folder's lock: nothing of the run is left to keep.
    void close();

    // The language of a run: the command line's, else the stored choice, else the system's.
    static Language chooseLanguage(std::string_view commandLine, std::string_view stored,
                                   const std::vector<std::string>& system);

  private:
    std::filesystem::path folder_;
    eng::FolderLock lock_;
    std::unique_ptr<eng::Store> store_;
    std::string notice_;
};
