#pragma once
// A fresh world and store with the outside services' screens built as the game scene builds
// them, and the desktop's answers taken from fresh settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/services/ServiceSettings.h"

namespace servicestest {

class ServicesFixture : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;
    // Frames of 1/60 s for `seconds` of game time.
    void run(float seconds);
    // Clicks the button named `name` under the object named `under` (both found by name).
    void press(const std::string& under, const std::string& name);
    // The object of this name is active in the hierarchy.
    bool open(const std::string& name) const;
    bool has(std::string_view key) const { return store->hasKey(key); }
    int32_t stored(std::string_view key) const { return store->getInt(key, -1); }

    ServiceSettings saved;
    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    std::vector<bool> verified;       // OnGDPRVerified, in order
    std::vector<std::string> opened;  // pages handed to the browser
    int listener_ = 0;
};

// The object named `name` below `root`, depth first; null when there is none.
eng::GameObject* findBelow(eng::GameObject* root, const std::string& name);

}  // namespace servicestest
