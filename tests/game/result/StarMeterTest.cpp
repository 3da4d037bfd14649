// The clock's star meter while driving shows the stars the result panel would give if the level
// ended at that moment.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/content/hud/StarMeter.h"
#include "game/control/TimerManager.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/LevelTime.h"
#include "tests/game/result/PanelFixture.h"

namespace resulttest {

namespace {

eng::GameObject* findIn(eng::GameObject* root, const std::string& name) {
    if (root->name == name) return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (eng::GameObject* f = findIn(root->child(i), name)) return f;
    return nullptr;
}

}  // namespace

TEST_F(PanelFixture, TheStarMeterShowsWhatThePanelWouldGiveAndItsMarksSitAtTheThresholds) {
    eng::GameObject* clockObject = findIn(&gcc->gameObject(), "LevelTime");
    ASSERT_NE(clockObject, nullptr);
    LevelTime* clock = clockObject->getComponent<LevelTime>();
    StarMeter* meter = clockObject->getComponent<StarMeter>();
    ASSERT_NE(meter, nullptr);

    gcc->HideCityPanel();  // play begins; the clock starts once the progress bar has faded in
    run(0.3f);
    const float T = clock->f_allTime;
    ASSERT_GT(T, 5.0f);

    // The marks between the bars stand where the panel's rating changes: the first star's bar
    // is the last 20 % of the meter, the second's the 10 % beside it.
    auto width = [&](int i) {
        return clock->stars[static_cast<size_t>(i)]->rectTransform()->sizeDelta.x;
    };
    const float all = width(0) + width(1) + width(2);
    EXPECT_NEAR(width(0) / all, 0.2f, 1e-3f);
    EXPECT_NEAR((width(0) + width(1)) / all, 0.3f, 1e-3f);

    int lastShown = 3;
    for (float played = 0.25f; played < T; played += 0.25f) {
        run(0.25f);
        int lit = 0;
        for (const auto& star : meter->lit) lit += star->alpha() > 0.5f ? 1 : 0;
        // The panel counts the play time the way it will at the finish.
        TimerManager::Get().GameTime();
        const int panel =
            GameOverPanelControl::StarsFor(TimerManager::Get().gameTime, clock->f_allTime);
        ASSERT_EQ(lit, panel) << "after " << TimerManager::Get().gameTime << " s of " << T;
        // A lost star's bar is empty.
        for (int i = lit; i < 3; ++i)
            EXPECT_EQ(clock->stars[static_cast<size_t>(i)]->fillAmount(), 0.0f) << i;
        EXPECT_LE(lit, lastShown);
        lastShown = lit;
    }
    EXPECT_EQ(lastShown, 1);
}

}  // namespace resulttest
