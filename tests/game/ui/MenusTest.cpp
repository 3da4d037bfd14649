// The home screen and the settings on the real game scene: the garage marker, the settings
// menu's one change at a time, and the sound switch with the music and the engine pedal.
#include "tests/support/GameSceneFixture.h"

#include <vector>

#include "engine/ui/Label.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/sound/AudioManager.h"
#include "game/sound/CarEngineSimulator.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/SettingsPanelControl.h"
#include "game/ui/menus/UICameraControl.h"

namespace {

using MenusTest = GameSceneFixture;

TEST_F(MenusTest, TheGarageMarkerPointsAtCarsTheCashCanBuy) {
    load();
    HomePanelControl& home = *HomePanelControl::Instance;
    eng::GameObject* marker = home.IndicatorPanel.get();
    store->setInt(StoreKey::IndicatorForVIP, 0);
    // Every normal car the garage's draw can give: the marker stops once all are given.
    std::vector<int> drawable;
    // A drawable car missing from this list would stay locked in the last case, where the marker
    // must be off.
    for (const GaragePanelRange& p : GarageLayout::kStrip)
        if (p.kind == GarageKind::Normal)
            for (int id = p.indexMin; id < p.indexMax; ++id)
                if (id != 0) drawable.push_back(id);
    // With no cars, "none unlocked" and "all unlocked" would be the same state, and the cases
    // below would contradict each other.
    ASSERT_FALSE(drawable.empty());
    struct Case {
        int cash;
        int unlocked;  // how many of the drawable cars are unlocked
        bool shown;
    };
    const int all = static_cast<int>(drawable.size());
    // 499 and 500 sit on either side of the cash limit with every car still locked. The two 5000
    // rows differ by one car: with ten drawable cars they unlock nine, then ten.
    const Case cases[] = {
        {499, 0, false}, {500, 0, true}, {5000, all - 1, true}, {5000, all, false}};
    for (const Case& c : cases) {
        store->setInt(StoreKey::Cash, c.cash);
        // Writes 0 as well as 1 for each car, so no unlock carries over from the case before.
        for (int i = 0; i < all; ++i)
            store->setInt(StoreKey::NormalCar(drawable[static_cast<size_t>(i)]),
                          i < c.unlocked ? 1 : 0);
        home.CheckForButtonState();
        EXPECT_EQ(marker->activeSelf(), c.shown) << c.cash << " " << c.unlocked;
    }
    // The last case left the marker hidden with every normal car unlocked, so this flag alone has
    // to bring it back.
    store->setInt(StoreKey::IndicatorForVIP, 1);
    home.CheckForButtonState();
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(MenusTest, TheSettingsMenuChangesOneWayAtATime) {
    load();
    SettingsPanelControl& s = *SettingsPanelControl::Instance;
    s.OnSettingsButtonPressed();
    EXPECT_TRUE(s.CloseOrOpen);
    EXPECT_TRUE(s.animmationRunning);
    s.OnSettingsButtonPressed();  // ignored while the menu opens
    EXPECT_TRUE(s.CloseOrOpen);
    seconds(0.6f);
    EXPECT_FALSE(s.animmationRunning);
    EXPECT_NEAR(s.AudioButton->gameObject().transform().localScale().x, 1, 1e-3);
    // The first press starts the closing and the second falls inside it. If both counted,
    // CloseOrOpen would be true again.
    s.OnSettingsButtonPressed();
    s.OnSettingsButtonPressed();
    EXPECT_FALSE(s.CloseOrOpen);
    seconds(0.6f);
    EXPECT_NEAR(s.AudioButton->gameObject().transform().localScale().x, 0, 1e-3);
}

TEST_F(MenusTest, SoundOffSilencesTheMusicAndLeavesThePedalAlone) {
    load();
    SettingsPanelControl& s = *SettingsPanelControl::Instance;
    AudioManager& am = *AudioManager::Instance;
    EXPECT_TRUE(s.AudioOn);
    EXPECT_FLOAT_EQ(am.ASBG->volume, AudioManager::kMusicVolume);
    am.OnCarSpeedUp();
    EXPECT_TRUE(am.carEngineSimulator->gasPedalPressing);
    EXPECT_TRUE(am.resm->enabled());

    s.OnAudioButtonPressed();
    EXPECT_FALSE(s.AudioOn);
    // The stored value runs opposite to AudioOn: 1 means the sound is off.
    EXPECT_EQ(store->getInt(StoreKey::Audio), 1);
    EXPECT_EQ(s.AudioButton->sprite, s.audioSprites[1]);
    EXPECT_FLOAT_EQ(am.ASBG->volume, 0);
    // The pedal was pressed while the sound was on. With it off, speeding down does not release
    // it.
    am.OnCarSpeedDown();
    EXPECT_TRUE(am.carEngineSimulator->gasPedalPressing);

    s.OnAudioButtonPressed();
    EXPECT_TRUE(s.AudioOn);
    EXPECT_FLOAT_EQ(am.ASBG->volume, AudioManager::kMusicVolume);
    // A wreck silences the music until the second chance.
    car().GameOver = true;
    // AudioOn is still true here, so the silence comes from GameOver alone.
    am.BGMusicActivity();
    EXPECT_FLOAT_EQ(am.ASBG->volume, 0);
    // An unknown clip name gives null, so callers must allow for it.
    EXPECT_EQ(am.clipFor("NoSuchSound"), nullptr);
    EXPECT_NE(am.clipFor("PickUpPanel"), nullptr);
}

TEST(CarEngineSimulatorTest, RevsRiseToTheTopAndFallBackToIdle) {
    CarEngineSimulator e;
    e.accelerationValue = 1;
    e.rpm = e.idle;
    e.gasPedalPressing = true;
    e.Step(0.5f);
    // Idle is 900, and half a second at an acceleration of 1 adds 500, giving 1400.
    EXPECT_FLOAT_EQ(e.rpm, 900 + 500);
    while (e.rpm <= e.maxRPM) e.Step(0.5f);
    // The loop ends on the first value above maxRPM, so the top may lie up to one step over it.
    const float top = e.rpm;
    e.Step(0.5f);
    EXPECT_FLOAT_EQ(e.rpm, top);  // above the top no more are added
    e.gasPedalPressing = false;
    while (e.rpm > e.idle) e.Step(0.5f);
    // A falling step takes 600: from 901 it lands on 301, still above 299.9. The extra 0.1 allows
    // for float rounding.
    EXPECT_GT(e.rpm, e.idle - 600.1f);  // the last step may undershoot by one step
    const float low = e.rpm;
    e.Step(0.5f);
    EXPECT_FLOAT_EQ(e.rpm, low);
    // The revs are at or below idle, where a pressed pedal would raise them, so only the zero
    // acceleration holds them still.
    e.accelerationValue = 0;  // revs never move
    e.gasPedalPressing = true;
    e.Step(0.5f);
    EXPECT_FLOAT_EQ(e.rpm, low);
}

}  // namespace

namespace {

// Every label under `root` whose text is `text`.
int labelsReading(eng::GameObject& root, const std::string& text) {
    int n = 0;
    // Only the whole text counts as a match, and labels on inactive objects are counted too.
    if (auto* l = root.getComponent<eng::ui::Label>(); l && l->text == text) ++n;
    for (size_t i = 0; i < root.childCount(); ++i) n += labelsReading(*root.child(i), text);
    return n;
}

TEST_F(MenusTest, TheLanguageButtonSwitchesEveryTextAtOnceAndIsStored) {
    // Fixed before the load, so the English counts below do not depend on the language in force
    // earlier.
    Strings::setLanguage(Language::English);
    load();
    eng::GameObject& home = HomePanelControl::Instance->gameObject();
    // Without this starting count, the zero expected after the switch could pass on a screen that
    // never had the text.
    ASSERT_EQ(labelsReading(home, "TAP TO START"), 1);
    EXPECT_EQ(labelsReading(home, "GARAGE"), 1);
    SettingsPanelControl::Instance->OnLanguageButtonPressed();
    EXPECT_EQ(Strings::language(), Language::Chinese);
    EXPECT_EQ(store->getString(StoreKey::Language), "zh");
    // The same home object is searched again with no reload, so the labels must have changed in
    // place.
    EXPECT_EQ(labelsReading(home, "TAP TO START"), 0);
    EXPECT_EQ(labelsReading(home, "点击开始"), 1);
    EXPECT_EQ(labelsReading(home, "车库"), 1);
    // The second press returns to English, which also leaves that language set for tests that run
    // later.
    SettingsPanelControl::Instance->OnLanguageButtonPressed();
    EXPECT_EQ(store->getString(StoreKey::Language), "en");
    EXPECT_EQ(labelsReading(home, "TAP TO START"), 1);
}

}  // namespace

namespace {

TEST_F(MenusTest, OneScreenCameraObjectLivesThroughEveryLoadOfTheRun) {
    load();
    eng::GameObject* first = world.find("UICamera");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
        load();
        frame();
    }
    std::vector<UICameraControl*> cameras;
    world.findObjectsOfType(cameras, true);
    // The count catches a duplicate camera left by a reload, and the comparison with the first
    // object catches a replacement.
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(&cameras[0]->gameObject(), first);
    // Instance must still point at the survivor, not at a copy made by a later load.
    EXPECT_EQ(UICameraControl::Instance.get(), cameras[0]);
}

}  // namespace
