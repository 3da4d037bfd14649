#pragma once
// The real HUD with its result panel in a fresh world and store, beside a car standing on a road
// of empty pieces (enough for the panel to read how far it got), and the desktop host answering
// the bridge. The panel opens the way the HUD's GameEnd opens it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/car/TargetWalker.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/GameOverPanelControl.h"

class DesktopHost;

namespace resulttest {

class PanelFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh world and store for the next case of a table.
    void restart();
    // Scene 1: the HUD, the road and the car.
    void build(eng::World& w);

    // Frames of 1/60 s for `seconds` of game time (unscaled frames while a video holds the game).
    void run(float seconds);
    // The attempt ends: passed, or not after covering `roadDone` of 10 road pieces.
    void finish(bool passed, int roadDone = 10);
    void open();  // the HUD hands over to the panel
    GameOverPanelControl& panel() { return *gcc->GOPC; }
    // Presses a button of the panel by object name, as a click.
    void press(const std::string& name);
    bool shown(const std::string& name);  // active in the hierarchy and not scaled away
    int32_t stored(std::string_view key) { return store->getInt(key); }

    std::unique_ptr<eng::Store> store = eng::Store::inMemory();
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    std::optional<ServiceSettings> saved;
    GameCanvasControl* gcc = nullptr;
    TargetWalker* car = nullptr;
    DesktopHost* host = nullptr;
    int loads = 0;
};

}  // namespace resulttest
