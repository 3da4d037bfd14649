// Every window of the outside services (and the VIP gift panel) over the real game scene, at four
// window sizes and in both languages: no two of its texts or buttons meet and every text fits its
// box. With CURBSIDE_SCREENS_DIR set, each is also drawn off-screen and saved there as a picture.
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/app/OffscreenFrontend.h"
#include "engine/input/Input.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/services/AndriodRatingManager.h"
#include "game/services/GDPRConsentManager.h"
#include "game/services/LeaderboardScreen.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/menus/CanvasSplash.h"
#include "game/ui/menus/ToggleButton.h"
#include "game/ui/menus/VIPGiftPanelControl.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

GDPRConsentManager& consent() {
    return *GDPRConsentManager::Instance();
}

struct Screen {
    const char* name;
    const char* root;  // the window's object
    std::function<void()> open;
};

const Screen kScreens[] = {
    {"consent", "ConsentWindow", [] { consent().OpenConsentWindow(); }},
    {"manage_data", "ConsentManageDataWindow",
     [] { consent().OnManageDataSettingsButtonPressed(); }},
    {"settings", "ConsentSettingWindow", [] { consent().OpenConsentSettingsButtonPressed(true); }},
    {"alert", "ConsentAlertWindow",
     [] {
         consent().OpenConsentSettingsButtonPressed(false);
         consent().adsToggle->btnToggle->onClick.invoke();
         consent().OnConsentSettingAcceptButtonPressed();
     }},
    {"rating", "RatingPanel", [] { AndriodRatingManager::Instance->Ask(); }},
    {"leaderboard", "LeaderboardScreen", [] { LeaderboardScreen::Instance->Show(27); }},
    {"vip_gift", "VIPGiftPanel", [] { VIPGiftPanelControl::Instance->Open(); }},
};

class ServicesScreensTest : public GameSceneFixture {
  protected:
    // The shipped settings, as the game starts with them (the privacy page's address).
    void SetUp() override {
        GameSceneFixture::SetUp();
        saved_ = ServiceSettings::Get();
        ServiceSettings::Load({});
    }
    void TearDown() override {
        ServiceSettings::Get() = saved_;
        GameSceneFixture::TearDown();
    }

    // At each size and language, from a fresh store: `reach` brings the screen up, and the tree
    // of the object named `root` is checked (and saved).
    void checkAtEverySize(const char* name, const char* root, const std::function<void()>& reach) {
        for (Language language : kLanguages)
            for (const test::ScreenSize& s : test::kScreenSizes) {
                const std::string where =
                    std::string(s.name) + (language == Language::Chinese ? " Chinese" : " English");
                SCOPED_TRACE(where);
                store = eng::Store::inMemory();
                Strings::setLanguage(language);
                eng::Input::reset();
                eng::Input::setScreenSize(s.pixels);
                reach();
                eng::GameObject* top = world.find(root);
                ASSERT_NE(top, nullptr) << root;
                ASSERT_TRUE(top->activeInHierarchy()) << root << " is not showing";
                ASSERT_FALSE(test::visibleScreenBoxes(world, top).empty()) << root;
                for (const std::string& p : test::screenLayoutProblems(world, top))
                    ADD_FAILURE() << p;
                save(std::string(name) + "_" + s.name +
                         (language == Language::Chinese ? "_zh" : "_en"),
                     s.pixels);
            }
        Strings::setLanguage(Language::English);
    }

    void save(const std::string& name, eng::Vec2 size) {
        const char* dir = std::getenv("CURBSIDE_SCREENS_DIR");
        if (!dir) return;
        eng::OffscreenFrontend f(static_cast<int>(size.x), static_cast<int>(size.y));
        f.draw(world);
        EXPECT_TRUE(f.saveScreenshot(std::string(dir) + "/" + name + ".png")) << name;
    }

  private:
    ServiceSettings saved_;
};

TEST_F(ServicesScreensTest, EveryWindowFitsEveryScreenInBothLanguages) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        checkAtEverySize(screen.name, screen.root, [&] {
            // Twenty-seven levels passed, most with three stars.
            store->setInt(StoreKey::CurrentLevel, 28);
            store->setInt(StoreKey::PassLevel, 27);
            store->setInt(StoreKey::AllStar, 74);
            load();
            seconds(0.5f);
            // The services' windows outlive the load: only this one is to be up.
            if (eng::GameObject* canvas = world.find("ServicesCanvas"))
                for (eng::GameObject* w : canvas->children()) w->setActive(false);
            screen.open();
            seconds(1);
        });
    }
}

TEST_F(ServicesScreensTest, TheSplashFitsEveryScreenInBothLanguages) {
    freshStartUp = true;
    checkAtEverySize("splash", "Splash", [&] {
        CanvasSplash::isGameLoaded = false;
        world.loadScene(scene::kStartScene);
        seconds(2);
    });
}

}  // namespace
