// Every screen of a level laid out at four window sizes, in both languages (a small and a large
// phone, a tall phone and a landscape desktop window): no two texts or buttons meet, and every text
// fits its box.
#include "tests/support/GameSceneFixture.h"

#include <functional>
#include <string>

#include <cstdlib>

#include "engine/app/OffscreenFrontend.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/PausePanelControl.h"
#include "game/ui/menus/SettingsPanelControl.h"
#include "game/ui/menus/TaskAchieveControl.h"
#include "game/util/GenericFunctionsScript.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

class ScreenLayoutTest : public GameSceneFixture {
  protected:
    // Sets the scene up at each size (from a fresh store) and checks the screen it leaves.
    // With `root`, only the window it gives is checked (a panel over a screen it hides).
    void checkAtEverySize(const std::function<void()>& reach,
                          const std::function<eng::GameObject*()>& root = {}) {
        for (Language language : kLanguages)
            for (const test::ScreenSize& s : test::kScreenSizes) {
                SCOPED_TRACE(std::string(s.name) +
                             (language == Language::Chinese ? " Chinese" : " English"));
                store = eng::Store::inMemory();
                Strings::setLanguage(language);
                eng::Input::reset();
                eng::Input::setScreenSize(s.pixels);
                reach();
                const eng::GameObject* under = root ? root() : nullptr;
                if (root) {
                    ASSERT_NE(under, nullptr);
                }
                for (const std::string& p : test::screenLayoutProblems(world, under))
                    ADD_FAILURE() << p;
                if (language == Language::Chinese) expectNoEnglish(under);
                save(s, language);
            }
        Strings::setLanguage(Language::English);
    }
    // In Chinese, no text shown is one of the English table's (a builder that put in a text
    // instead of its key shows English whatever the language).
    void expectNoEnglish(const eng::GameObject* under) {
        const auto& english = Strings::table(Language::English);
        const auto& chinese = Strings::table(Language::Chinese);
        for (const test::ScreenBox& b : test::visibleScreenBoxes(world, under)) {
            if (!b.text) continue;
            const std::string& shown = b.object->getComponent<eng::ui::Label>()->text;
            for (const auto& [key, text] : english) {
                auto zh = chinese.find(key);
                if (text == shown && zh != chinese.end() && zh->second != text)
                    ADD_FAILURE() << b.path << " shows English \"" << shown << "\" (" << key << ")";
            }
        }
    }
    // With CURBSIDE_SCREENS_DIR set, each screen checked is also saved there as a picture.
    void save(const test::ScreenSize& s, Language language) {
        const char* dir = std::getenv("CURBSIDE_SCREENS_DIR");
        if (!dir) return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        eng::OffscreenFrontend f(static_cast<int>(s.pixels.x), static_cast<int>(s.pixels.y));
        f.draw(world);
        EXPECT_TRUE(f.saveScreenshot(std::string(dir) + "/" + name + "_" + s.name +
                                     (language == Language::Chinese ? "_zh" : "_en") + ".png"));
    }
    void home() {
        // A returning player twenty-seven levels in, the draw taken a moment ago.
        store->setInt(StoreKey::CurrentLevel, 28);
        store->setInt(StoreKey::PassLevel, 27);
        store->setInt(StoreKey::AllStar, 74);
        store->setString(StoreKey::TodayLuckDraw,
                         std::to_string(GenericFunctionsScript::GetTimeStamp(true)));
        load();
        seconds(1);
        // Only the screen under test is up.
        if (eng::GameObject* canvas = world.find("ServicesCanvas"))
            for (eng::GameObject* w : canvas->children()) w->setActive(false);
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

TEST_F(ScreenLayoutTest, TheLevelList) {
    checkAtEverySize(
        [&] {
            home();
            hud().OnLevelButtonPressed();
            seconds(0.8f);
        },
        [&] { return hud().LevelPanel->gameObject().parent(); });
}

TEST_F(ScreenLayoutTest, TheTaskListWithTheDrawCountingDown) {
    checkAtEverySize(
        [&] {
            home();
            hud().OnTaskAchieveButtonPressed();
            seconds(0.8f);
        },
        [&] { return hud().TaskAchievePanel->gameObject().parent(); });
}

TEST_F(ScreenLayoutTest, TheAchievementList) {
    checkAtEverySize(
        [&] {
            home();
            hud().OnTaskAchieveButtonPressed();
            seconds(0.8f);
            TaskAchieveControl::Instance->ShowAchievePanel();
            seconds(0.3f);
        },
        [&] { return hud().TaskAchievePanel->gameObject().parent(); });
}

TEST_F(ScreenLayoutTest, TheGarage) {
    checkAtEverySize(
        [&] {
            home();
            hud().OnGarageButtonpressed();
            seconds(1);
        },
        [&] { return hud().Garage.get(); });
}

TEST_F(ScreenLayoutTest, TheSettings) {
    checkAtEverySize(
        [&] {
            home();
            hud().SPC->OnSettingsButtonPressed();
            seconds(1);
        },
        [&] { return &hud().SPC->gameObject(); });
}

TEST_F(ScreenLayoutTest, ThePauseScreen) {
    checkAtEverySize([&] {
        start();
        PausePanelControl::Instance->Pause();
        frame();
    });
}

}  // namespace
