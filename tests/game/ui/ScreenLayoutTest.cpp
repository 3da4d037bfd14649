// Every screen of a level laid out at four window sizes, in both languages (a small and a large
// phone, a tall phone and a landscape desktop window): no two texts or buttons meet, and every text
// fits its box.
#include "tests/support/GameSceneFixture.h"

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/PausePanelControl.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

class ScreenLayoutTest : public GameSceneFixture {
  protected:
    // Sets the scene up at each size (from a fresh store) and checks the screen it leaves.
    void checkAtEverySize(const std::function<void()>& reach) {
        for (Language language : kLanguages)
            for (const test::ScreenSize& s : test::kScreenSizes) {
                SCOPED_TRACE(std::string(s.name) +
                             (language == Language::Chinese ? " Chinese" : " English"));
                store = eng::Store::inMemory();
                Strings::setLanguage(language);
                eng::Input::reset();
                eng::Input::setScreenSize(s.pixels);
                reach();
                for (const std::string& p : test::screenLayoutProblems(world)) ADD_FAILURE() << p;
            }
        Strings::setLanguage(Language::English);
    }
    void start() {
        load();
        press();
        frame();
        lift();
        seconds(1);
    }
    // The attempt ends as the finish or a wreck would end it.
    void end(bool passed, float progress = 0) {
        start();
        if (progress > 0) car().nextRoad = static_cast<int32_t>(progress * car().RoadCount()) + 1;
        (passed ? car().LevelComplete : car().GameOver) = true;
        hud().GameEnd();
        seconds(3);
    }
};

TEST_F(ScreenLayoutTest, TheHomeScreenOverTheCityPanel) {
    checkAtEverySize([&] {
        load();
        seconds(1);
    });
}

TEST_F(ScreenLayoutTest, ALevelUnderWayWithBothGuidesAndThePickUpPanel) {
    checkAtEverySize([&] {
        start();
        store->setInt(StoreKey::Guide2, 1);
        hud().LaterGuide2();
        car().menPicked = 1;
        hud().showPickUpPanel(0);
        seconds(0.8f);
    });
}

TEST_F(ScreenLayoutTest, TheResultOfAPass) {
    checkAtEverySize([&] { end(true); });
}

TEST_F(ScreenLayoutTest, TheResultOfAFailure) {
    checkAtEverySize([&] {
        end(false);
        ASSERT_TRUE(hud().GOPC->ResultShown());
    });
}

TEST_F(ScreenLayoutTest, TheSecondChanceOffer) {
    checkAtEverySize([&] {
        end(false, 0.6f);
        ASSERT_EQ(state(), RESURGENCE);
    });
}

TEST_F(ScreenLayoutTest, ThePauseScreen) {
    checkAtEverySize([&] {
        start();
        PausePanelControl::Instance->Pause();
        frame();
    });
}

}  // namespace
