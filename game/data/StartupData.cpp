#include "game/data/StartupData.h"

#include "engine/store/DataFolder.h"
#include "game/data/ContentCheck.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"

int StartupData::begin(const eng::Options& options, std::ostream& out, std::ostream& err) {
    folder_ = eng::DataFolder::resolve(options.dataDir);
    if (folder_.empty()) {
        err << "curbside: no home folder to keep progress in; give one with --data-dir DIR\n";
        return 1;
    }
    const std::filesystem::path file = eng::DataFolder::storeFile(folder_);

    // A dump only reads: it works beside a running game and never sets a file aside.
    if (options.dumpStore) {
        std::error_code ec;
        const auto kind = std::filesystem::status(folder_, ec).type();
        if (kind == std::filesystem::file_type::not_found) {
            err << "curbside: no progress to show: the data folder " << folder_.string()
                << " does not exist\n";
            return 1;
        }
        if (kind == std::filesystem::file_type::none) {
            err << "curbside: cannot read the data folder " << folder_.string() << ": "
                << ec.message() << "\n";
            return 1;
        }
        if (kind != std::filesystem::file_type::directory) {
            err << "curbside: no progress to show: " << folder_.string() << " is not a folder\n";
            return 1;
        }
        auto r = eng::Store::openReadOnly(file);
        if (!r.store) {
            err << "curbside: " << r.error << "\n";
            return 1;
        }
        out << r.store->toJson() << "\n";
        return 0;
    }

    // Faulty tables stop the game before anything is written.
    if (auto e = ContentCheck::Run()) {
        err << "curbside: " << e->message() << "\n";
        return 1;
    }
    if (contentCheck)
        if (auto e = contentCheck()) {
            err << "curbside: " << e->message() << "\n";
            return 1;
        }

    std::string why;
    if (lock_.acquire(folder_, why) != eng::FolderLock::Result::Taken) {
        err << "curbside: " << why << "\n";
        return 1;
    }

    auto r = eng::Store::open(file);
    if (!r.store) {
        err << "curbside: " << r.error << "\n";
        return 1;
    }
    if (r.status == eng::Store::Status::Recovered) {
        notice_ = r.notice;
        err << "curbside: " << notice_ << "\n";
    }
    store_ = std::move(r.store);

    // Texts: a faulty string table never stops the game (the other language fills in).
    Strings::load(err);
    Strings::setLanguage(
        chooseLanguage(options.lang, store_->getString(StoreKey::Language), systemLanguages));
    return -1;
}

Language StartupData::chooseLanguage(std::string_view commandLine, std::string_view stored,
                                     const std::vector<std::string>& system) {
    if (auto l = language::parse(commandLine)) return *l;
    if (auto l = language::parse(stored)) return *l;
    return language::fromPreferred(system);
}
