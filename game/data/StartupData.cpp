/*
 * Runs the start-up steps in an order that matters: folder, optional dump, table checks, lock,
 * store, then texts. Each failure logs its reason and returns 1 at once, so later steps can count
 * on the earlier ones. The store opened here stays with the object until close(), which undoes the
 * last steps in reverse.
 */
#include "game/data/StartupData.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "game/data/ContentCheck.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"

int StartupData::begin(const GameOptions& options, std::ostream& out) {
    eng::setProgramName(kProgramName);
    folder_ = eng::DataFolder::resolve(options.dataDir, kProgramName);
    if (folder_.empty()) {
        eng::log(eng::LogLevel::Error,
                 "no home folder to keep progress in; give one with --data-dir DIR");
        return 1;
    }
    const std::filesystem::path file = eng::DataFolder::storeFile(folder_);

    // A dump only reads: it works beside a running game and never sets a file aside.
    if (options.dumpStore) {
        std::error_code ec;
        // The error_code overload reports failure through the type instead of throwing: not_found
        // means the folder is missing, none means its status could not be read, and each gets its
        // own message.
        const auto kind = std::filesystem::status(folder_, ec).type();
        if (kind == std::filesystem::file_type::not_found) {
            eng::log(eng::LogLevel::Error, "no progress to show: the data folder %s does not exist",
                     folder_.string().c_str());
            return 1;
        }
        if (kind == std::filesystem::file_type::none) {
            eng::log(eng::LogLevel::Error, "cannot read the data folder %s: %s",
                     folder_.string().c_str(), ec.message().c_str());
            return 1;
        }
        if (kind != std::filesystem::file_type::directory) {
            eng::log(eng::LogLevel::Error, "no progress to show: %s is not a folder",
                     folder_.string().c_str());
            return 1;
        }
        auto r = eng::Store::openReadOnly(file);
        if (!r.store) {
            eng::log(eng::LogLevel::Error, "%s", r.error.c_str());
            return 1;
        }
        out << r.store->toJson() << "\n";
        return 0;
    }

    // Faulty tables stop the game before anything is written.
    if (auto e = ContentCheck::Run()) {
        eng::log(eng::LogLevel::Error, "%s", e->message().c_str());
        return 1;
    }
    // The hook is optional, and calling an empty std::function would throw.
    if (contentCheck)
        if (auto e = contentCheck()) {
            eng::log(eng::LogLevel::Error, "%s", e->message().c_str());
            return 1;
        }

    std::string why;
    // Taken before the store is opened for writing, so two runs do not write to the same folder at
    // once. The dump above returns before this point and needs no lock.
    if (lock_.acquire(folder_, why) != eng::FolderLock::Result::Taken) {
        eng::log(eng::LogLevel::Error, "%s", why.c_str());
        return 1;
    }

    auto r = eng::Store::open(file);
    if (!r.store) {
        eng::log(eng::LogLevel::Error, "%s", r.error.c_str());
        return 1;
    }
    // A recovered store is still usable, so this is a warning and the start goes on.
    if (r.status == eng::Store::Status::Recovered) {
        notice_ = r.notice;
        eng::log(eng::LogLevel::Warning, "%s", notice_.c_str());
    }
    // Until here store() returns null, which also holds after a dump or an error.
    store_ = std::move(r.store);

    // Texts: a faulty string table never stops the game (the other language fills in).
    Strings::load();
    // Needs the open store for the saved choice, so it cannot move ahead of the store steps.
    Strings::setLanguage(
        chooseLanguage(options.lang, store_->getString(StoreKey::Language), systemLanguages));
    return -1;
}

void StartupData::close() {
    // The store goes first so that its last writes happen while the folder is still locked.
    store_.reset();
    lock_.release();
}

Language StartupData::chooseLanguage(std::string_view commandLine, std::string_view stored,
                                     const std::vector<std::string>& system) {
    // A text that is no known code is passed over, not reported: "en" on the command line beats a
    // stored "zh", and an unreadable stored value leaves the decision to the system's list.
    if (auto l = language::parse(commandLine)) return *l;
    if (auto l = language::parse(stored)) return *l;
    return language::fromPreferred(system);
}
