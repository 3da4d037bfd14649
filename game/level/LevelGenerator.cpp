#include "game/level/LevelGenerator.h"

#include <cstdio>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/level/LayoutTable.h"
#include "game/level/RoadCatalog.h"
#include "game/level/RoadMapDrawer.h"

namespace {

// Read once a process: every game scene makes a LevelGenerator.
const LayoutTable& sharedTable() {
    static const LayoutTable table = [] {
        // The start-up check has refused a faulty file before any level is laid; a program
        // that skips it (a tool, a test) hears of the fault here.
        LayoutTable t;
        std::string text, error;
        if (!eng::Assets::readText(LayoutTable::kFile, text, &error))
            error = std::string(LayoutTable::kFile) + ": " + error;
        else if (auto fault = t.read(text, &RoadCatalog::shipped()))
            error = fault->message();
        if (!error.empty()) eng::log(eng::LogLevel::Error, "%s", error.c_str());
        return t;
    }();
    return table;
}

}  // namespace

LevelGenerator::LevelGenerator() : RoadTypes(sharedTable().RoadTypes) {}

void LevelGenerator::generateRoadMap(int32_t currentLevel) {
    eng::store().setInt("CurrentLevel", LayoutTable::storedLevelFor(currentLevel));
    LevelNumber = 2 * LayoutTable::layoutFor(currentLevel) - 2;
    if (LevelNumber + 1 < static_cast<int32_t>(RoadTypes.size())) {
        RoadType = RoadTypes[LevelNumber];
        crossingIndex = RoadTypes[LevelNumber + 1];
    } else {
        RoadType.clear();
        crossingIndex.clear();
    }
    if (RoadMapDrawer* builder = GR.get()) builder->DrawRoad();
}
