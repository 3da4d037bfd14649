/*
 * Reads the road and layout files once each, on first use, and hands every caller the same parsed
 * table; a parse failure is recorded against the test that asked first.
 */
#include "tests/game/level/LevelContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace levelcontent {

std::string readAsset(const std::string& relative) {
    const char* env = std::getenv("CURBSIDE_ASSETS");
    // A set but empty variable counts as unset and falls back to the source tree's assets.
    std::string root = env && *env ? env : std::string(CURBSIDE_SOURCE_DIR) + "/assets";
    std::ifstream in(root + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const RoadCatalog& roads() {
    static const RoadCatalog catalog = [] {
        RoadCatalog c;
        std::string error;
        EXPECT_TRUE(c.parse(readAsset("content/roads.json"), &error)) << error;
        return c;
    }();
    return catalog;
}

const LayoutTable& layouts() {
    static const LayoutTable table = [] {
        LayoutTable t;
        std::string error;
        EXPECT_TRUE(t.parse(readAsset("content/layouts.json"), &error)) << error;
        return t;
    }();
    return table;
}

}  // namespace levelcontent
