// The laying of a few levels, pinned: every object the road builder makes for them (its name,
// where it stands, its turn, whether it is on) is compared line by line with the list kept in
// tests/game/level/laid/. A change to how levels are laid shows here as the first object that
// moved. When a change is meant, CURBSIDE_WRITE_LAID=1 writes the lists anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/game/level/RoadBuilderFixture.h"

namespace {

namespace fs = std::filesystem;

std::set<const eng::GameObject*> objectsOf(const eng::World& world) {
    std::vector<eng::Component*> components;
    world.findObjectsOfType(components, true);
    std::set<const eng::GameObject*> out;
    for (eng::Component* c : components) out.insert(&c->gameObject());
    return out;
}

// One line per object made since `before`, in the order the world made them.
std::vector<std::string> laidObjects(const eng::World& world,
                                     std::set<const eng::GameObject*> seen) {
    std::vector<eng::Component*> components;
    world.findObjectsOfType(components, true);
    std::vector<std::string> lines;
    for (eng::Component* c : components) {
        const eng::GameObject& o = c->gameObject();
        if (!seen.insert(&o).second) continue;
        const eng::Vec3 p = o.transform().position();
        char line[256];
        std::snprintf(line, sizeof line, "%s | %.4f %.4f %.4f | %.2f | %s", o.name.c_str(), p.x,
                      p.y, p.z, o.transform().rotation(), o.activeSelf() ? "on" : "off");
        lines.emplace_back(line);
    }
    return lines;
}

struct Pinned {
    int32_t level;
    uint64_t seed;
};

// The first level, a monument, level crossings, a road that passes over itself, the last.
const Pinned kPinned[] = {{1, 1}, {12, 2}, {22, 3}, {50, 5}, {60, 4}};

TEST(LaidLevels, EveryObjectOfAPinnedLevelStandsWhereItStoodBefore) {
    const bool write = std::getenv("CURBSIDE_WRITE_LAID") != nullptr;
    for (const Pinned& pin : kPinned) {
        SCOPED_TRACE("level " + std::to_string(pin.level));
        roadtest::RoadBuilderFixture f(pin.seed);
        f.store->setInt("CurrentLevel", pin.level);
        const std::set<const eng::GameObject*> before = objectsOf(f.world);
        f.build(pin.level);
        const std::vector<std::string> laid = laidObjects(f.world, before);
        const fs::path file = fs::path(CURBSIDE_SOURCE_DIR) / "tests/game/level/laid" /
                              ("level" + std::to_string(pin.level) + ".txt");
        if (write) {
            std::ofstream out(file);
            for (const std::string& line : laid) out << line << "\n";
            continue;
        }
        std::ifstream in(file);
        ASSERT_TRUE(in) << file << " is missing";
        std::vector<std::string> kept;
        for (std::string line; std::getline(in, line);) kept.push_back(line);
        for (size_t i = 0; i < std::min(kept.size(), laid.size()); ++i)
            ASSERT_EQ(laid[i], kept[i]) << "object " << i;
        EXPECT_EQ(laid.size(), kept.size());
    }
}

}  // namespace
