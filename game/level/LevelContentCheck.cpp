/*
 * Reads the road templates before the layouts, because the layouts are checked against the
 * catalogue that has just been filled. The first file that cannot be read or holds a fault ends
 * the run.
 */
#include "game/level/LevelContentCheck.h"

#include "engine/assets/Assets.h"
#include "game/level/LayoutTable.h"
#include "game/level/RoadCatalog.h"

std::optional<TableError> LevelContentCheck::Run(const ReadText& readArg) {
    ReadText read = readArg ? readArg : [](std::string_view n, std::string& t, std::string* e) {
        return eng::Assets::readText(n, t, e);
    };
    std::string text, why;
    // Holds `why` by reference, so it reports the reason of the read that has just failed.
    auto unreadable = [&](std::string_view file) {
        return TableError{std::string(file), 0, "", why.empty() ? "cannot be read" : why};
    };
    if (!read(RoadCatalog::kFile, text, &why)) return unreadable(RoadCatalog::kFile);
    RoadCatalog roads;
    if (auto fault = roads.read(text)) return fault;
    if (!read(LayoutTable::kFile, text, &why)) return unreadable(LayoutTable::kFile);
    LayoutTable layouts;
    return layouts.read(text, &roads);
}
