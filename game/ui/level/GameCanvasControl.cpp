/*
 * Lays out a level's screen and carries the player's input and money between the car, the store
 * and the result panel. ActivateGameCanvas must run first with Car set: it hands the car on,
 * shuffles the requests, fills the labels and opens touch. The first press then goes through
 * OnTouchAreaDown to HideCityPanel, which starts the level once, and later presses only set the
 * car's touch flag and put guides away. Pick-ups and cash arrive through the LevelHud overrides,
 * and GameEnd switches on the result panel, which reads CashCollectedInThisRun from here. Guide
 * progress, cash and the current level live in the store, so they outlast the scene.
 */
#include "game/ui/level/GameCanvasControl.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/car/TargetWalker.h"
#include "game/control/EventCenter.h"
#include "game/control/GameStateManager.h"
#include "game/control/HapticPulse.h"
#include "game/control/ServiceLinks.h"
#include "game/control/TimerManager.h"
#include "game/data/StoreKey.h"
#include "game/sound/AudioManager.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/LevelTime.h"
#include "game/ui/level/ProgresBarControl.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/SettingsPanelControl.h"
#include "game/ui/menus/TaskAchieveControl.h"
#include "game/ui/text/LocalizedText.h"

namespace {

// A name of 8 characters keeps the label's own font size; one of 9 takes the smaller one in
// showCityTexts.
constexpr size_t kLongName = 8;

eng::ui::Image* imageOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
}

eng::ui::RectTransform* rectOf(const eng::Ref<eng::ui::RectTransform>& r) {
    return r.get();
}

// Only the letters a to z are raised. Every other byte stays as it is, so accented or multi-byte
// characters are never broken but also never capitalised.
std::string upper(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

eng::Store& prefs() {
    return eng::store();
}

}  // namespace

GameCanvasControl::GameCanvasControl() {
    InspirationTexts = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "Thanks", "Excellent", "Nice Driving", "5 Star", "Professoinal", "Worth it"});
}

void GameCanvasControl::awake() {
    Instance = this;
    Current = this;
}

void GameCanvasControl::onDestroy() {
    // Cleared only while they still point here, so a canvas that has registered itself in the
    // meantime keeps its place.
    if (Instance.get() == this) Instance = nullptr;
    if (Current.get() == this) Current = nullptr;
}

bool GameCanvasControl::longDevice() const {
    return DeviceSupport::Instance && DeviceSupport::Instance->longDevice;
}

void GameCanvasControl::onEnable() {
    // A consent switch left off withdraws consent again whenever the level's screen comes up.
    if (ServiceLinks* links = ServiceLinks::Current()) links->RecheckConsent();
    // The shift below is relative, so longDeviceSet lets it happen once; without the flag each
    // enable would push the top panel another 5 units to the right.
    if (longDevice() && !longDeviceSet && TopPanel && TopPanel->gameObject().childCount() > 0) {
        eng::GameObject* first = TopPanel->gameObject().child(0);
        first->transform().setLocalScale(0.8f);
        if (auto* rt = first->getComponent<eng::ui::RectTransform>()) rt->anchoredPosition.x += 5;
        longDeviceSet = true;
    }
    if (HomePanelControl::Instance) HomePanelControl::Instance->EnableHomePanel();
    // The callback holds a bare this, which is why onDisable must stop the subscription.
    language_.start([this] { showCityTexts(); });
}

void GameCanvasControl::onDisable() {
    language_.stop();
}

void GameCanvasControl::start() {
    eng::invoke(
        this, [this] { HideTaskAchievePanel(); }, 0.2f);
}

// It is the panel's parent that is switched off, the same object OnTaskAchieveButtonPressed
// switches on again.
void GameCanvasControl::HideTaskAchievePanel() {
    if (TaskAchievePanel)
        if (eng::GameObject* p = TaskAchievePanel->gameObject().parent()) p->setActive(false);
}

// ---- level preparation and start ---------------------------------------------------------

void GameCanvasControl::ActivateGameCanvas() {
    // The panel is reset before it gets this canvas and the car. Car is copied here and into the
    // bar, so a car assigned later would not reach either of them.
    if (GOPC) {
        GOPC->ResetPanel();
        GOPC->GCC = this;
        GOPC->Car = Car;
    }
    if (PBC) PBC->Car = Car;
    ReshuffleInspireEmoji(inspireEmoji);
    // Shuffled before anything reads the list by index. The panel and showCityTexts both take
    // entry i as the request of rider i, so shuffling again during play would change a rider's
    // words.
    ReshuffleInspireText(pickUpStrings);
    warmTexts();

    // Every per-city array below is indexed with this value, so it is forced into range: -1
    // becomes the first city, and anything past the end becomes the last.
    const int c = std::clamp<int>(cityInfoIndex, 0, kCities - 1);
    City = static_cast<CityName>(c);
    if (cityNameBG) cityNameBG->color = cityNameBGColor[static_cast<size_t>(c)];
    if (OverlayImage) {
        eng::GameObject* overlay = &OverlayImage->gameObject();
        overlay->setActive(true);
        // The overlay is switched off only once it has faded out. The callback holds a Ref and
        // tests it, since the overlay may be gone by then.
        eng::ui::tweenAlpha(OverlayImage.get(), 0, 0.25f).onComplete([o = eng::Ref(overlay)] {
            if (o) o->setActive(false);
        });
    }
    permitTouching = true;

    const int32_t level = prefs().getInt(StoreKey::CurrentLevel);
    // currentLevelText and CurrentLevelText are two labels whose names differ only in the first
    // letter. This one gets the bare number; the other gets the translated line further down.
    if (currentLevelText) currentLevelText->setText(std::to_string(level));
    if (nexLevelText) nexLevelText->setText(std::to_string(level + 1));
    if (CityNameImage) CityNameImage->sprite = cityNameSprites[static_cast<size_t>(c)];
    const eng::Color textColor = cityNameColor[static_cast<size_t>(c)];
    if (CityNameText) CityNameText->color = textColor;
    showCityTexts();
    if (CurrentLevelText) {
        localize(CurrentLevelText.get(), "hud.level", {std::to_string(level)});
        CurrentLevelText->color = textColor;
    }
    setCompletionText();
    // The counter shows the stored cash from the start (the first start's grant included).
    if (CashAmountText) CashAmountText->setText(std::to_string(prefs().getInt(StoreKey::Cash)));
    // The height is assigned rather than added to, so running this again does no harm.
    if (longDevice() && PickUpPanel)
        if (auto* rt = PickUpPanel->getComponent<eng::ui::RectTransform>())
            rt->anchoredPosition.y = 692;
}

void GameCanvasControl::warmTexts() {
    // The riders' portraits the pick-up panel will show: resolved now, read with the scene's
    // pictures rather than at the first pick-up.
    for (const std::string& portrait : PickUpManSprite) {
        if (portrait.empty()) continue;
        eng::Sprite::load(portrait);
        // Room for the longest portrait name is set aside now, so that assigning a name in
        // showPickUpPanel can reuse the buffer.
        if (PikUpManImage && PikUpManImage->sprite.capacity() < portrait.size())
            PikUpManImage->sprite.reserve(portrait.size());
    }
    // Texts shown first in play, measured at the size each will be shown at, a few a frame
    // from the level's second frame on (see update), in the order they can appear: the guides'
    // hints as the level starts, the riders' requests at the pick-ups, the result panel's
    // titles and buttons. Measuring them all in the frame that lays the level made it the
    // longest of the level.
    warmQueue_.clear();
    // The position goes back to zero together with the emptied queue; a leftover position would
    // skip the first texts of the new one.
    nextWarm_ = 0;
    warmWaits_ = true;
    for (std::string_view name : {"guide1", "guide2"}) {
        eng::GameObject* g = guide(name);
        if (!g) continue;
        // The scratch list holds bare pointers and is used up at once. The queue keeps Refs,
        // because a label can be destroyed before its turn comes some frames later.
        warmLabels_.clear();
        g->getComponentsInChildren(warmLabels_, true);
        for (eng::ui::Label* label : warmLabels_) warmQueue_.push_back({label});
    }
    if (PickUpText) {
        for (size_t i = 0; i < pickUpStrings.size(); ++i) {
            // Only the index is queued. The words are looked up when the entry is measured, so a
            // language change in between is respected.
            warmQueue_.push_back({PickUpText.get(), static_cast<int>(i)});
            const std::string& request = Strings::get(pickUpStrings[i]);
            if (PickUpText->text.capacity() < request.size())
                PickUpText->text.reserve(request.size());
        }
    }
    if (GOPC) {
        warmLabels_.clear();
        GOPC->gameObject().getComponentsInChildren(warmLabels_, true);
        for (eng::ui::Label* label : warmLabels_) warmQueue_.push_back({label});
    }
}

// Measures one queued text per call. The position moves on before any check, so an entry whose
// label has gone is used up and cannot hold back the rest.
void GameCanvasControl::warmNext() {
    if (nextWarm_ >= warmQueue_.size()) return;
    const WarmText& w = warmQueue_[nextWarm_++];
    eng::ui::Label* label = w.label.get();
    if (!label) return;
    const size_t i = static_cast<size_t>(w.request);
    // A request of -1 means the label's own text. An index beyond the list falls back to the same
    // path rather than reading out of range.
    if (w.request < 0 || i >= pickUpStrings.size()) {
        label->warmFit(label->text);
        return;
    }
    // The request in the language shown now, at the size the panel will show it at.
    const std::string& request = Strings::get(pickUpStrings[i]);
    const float size = label->fontSize;
    // The size is borrowed for the measurement and put back afterwards, because the label may be
    // showing another text at that moment.
    label->fontSize = PickUpFontSize(request);
    label->warmFit(request);
    label->fontSize = size;
}

// Runs at level preparation and again from the language subscription, so it must give the right
// result however often it is called. It reads the city index and the car's rider count afresh each
// time.
void GameCanvasControl::showCityTexts() {
    const int c = std::clamp<int>(cityInfoIndex, 0, kCities - 1);
    const std::string& name = Strings::get(cityName[static_cast<size_t>(c)]);
    const bool longName = eng::ui::Label::characterCount(name) > kLongName;
    if (CityNameTextUI) {
        // Zero means the original size has not been noted yet. It is taken before the first
        // change, so a badge designed at 60 drops to 50 for a long name and returns to 60 when
        // another language gives a short one.
        if (badgeFont_ == 0) badgeFont_ = CityNameTextUI->fontSize;
        CityNameTextUI->fontSize = longName ? 50 : badgeFont_;
        CityNameTextUI->setText(name);
    }
    if (CityNameText) {
        // The panel's label follows the same rule with its own remembered size, because its
        // original size and its reduced one differ from the badge's.
        if (panelFont_ == 0) panelFont_ = CityNameText->fontSize;
        CityNameText->fontSize = longName ? 75 : panelFont_;
        CityNameText->setText(upper(name));
    }
    if (PickUpText && Car) {
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge index. Once the count passes the list, the text is left alone.
        const size_t i = static_cast<size_t>(std::max(Car->menPicked, 0));
        if (i < pickUpStrings.size()) {
            const std::string& request = Strings::get(pickUpStrings[i]);
            PickUpText->setText(request);
            PickUpText->fontSize = PickUpFontSize(request);
        }
    }
}

// Gives the first level of the next block. The blocks 1-5, 6-12 and 13-20 are uneven and lead to
// 6, 13 and 21; after that they are ten levels long, so 21 and 30 both give 31, and 31 gives 41.
// With n = 0 the remainder is -1, and the result is 11.
int32_t GameCanvasControl::NextCityLevel(int32_t n) {
    int32_t next;
    if (n >= 1 && n <= 5)
        next = 6;
    else if (n >= 6 && n <= 12)
        next = 13;
    else if (n >= 13 && n <= 20)
        next = 21;
    else
        next = n - ((n - 1) % 10) + 10;  // C++'s remainder takes the dividend's sign
    return next;
}

void GameCanvasControl::setCompletionText() {
    localize(CompletionText.get(), "hud.next_city",
             {std::to_string(NextCityLevel(prefs().getInt(StoreKey::CurrentLevel)))});
}

void GameCanvasControl::HideCityPanel() {
    // The start control and the level list's timed start may both ask; the level starts once.
    if (levelStarted_) return;
    // Set before any other step and never cleared by this class, so another start needs a fresh
    // canvas, which the result panel gets by loading the scene again.
    levelStarted_ = true;
    GameStateManager::Instance()->SetGameState(GAMEING);
    TimerManager::Get().recordTime();
    if (HomePanelControl::Instance) HomePanelControl::Instance->DiableHomePanel();
    if (StartText) {
        eng::SpriteRenderer* sr = StartText.get();
        // StartText is a sprite rather than a UI graphic, so the tween is given its own reader and
        // writer for the colour. It fades in while the city panel's parts fade out.
        eng::tweenAlpha(
            sr, [sr] { return sr->color; }, [sr](eng::Color c) { sr->color = c; }, 1, 0.25f);
    }
    if (SPC) SPC->DisableSettingButton();
    if (CityNameImage) {
        eng::GameObject* img = &CityNameImage->gameObject();
        // A wait of 0.25 s and a fade of 0.25 s: the picture is switched off half a second after
        // the start.
        eng::ui::tweenAlpha(CityNameImage.get(), 0, 0.25f)
            .delay(0.25f)
            .onComplete([o = eng::Ref(img)] {
                if (o) o->setActive(false);
            });
    }
    for (auto* label : {&CityNameText, &CurrentLevelText, &CompletionText})
        if (*label) eng::ui::tweenAlpha(label->get(), 0, 0.25f).delay(0.25f);
    if (PBC) {
        ProgresBarControl* bar = PBC.get();
        // Bar and level clock start together, once the bar has faded in. The lambda may run a
        // quarter of a second later, so it keeps Refs and tests both. A bar without an image
        // starts at once, and with no bar the clock starts alone.
        auto begin = [bar = eng::Ref(bar), lt = LT] {
            if (bar) bar->StartProgressBarActivity();
            if (lt) lt->StartLevelTimeActivity();
        };
        if (auto* img = bar->gameObject().getComponent<eng::ui::Image>())
            eng::ui::tweenAlpha(img, 1, 0.25f).onComplete(begin);
        else
            begin();
    } else if (LT) {
        LT->StartLevelTimeActivity();
    }
    // The guide keys count 0 for not shown, 1 for showing and 2 for done. Writing 1 before the
    // guide appears means a later level does not show it again, even if it was never put away.
    if (prefs().getInt(StoreKey::Guide1) == 0) {
        prefs().setInt(StoreKey::Guide1, 1);
        ShowGuide(1);
    }
}

// ---- touch -----------------------------------------------------------------------------------

void GameCanvasControl::TouchDetected() {
    if (!permitTouching) return;
    if (Car) Car->TouchDetected = true;
    HideGuide();
}

void GameCanvasControl::NotTouching() {
    if (!permitTouching) return;
    if (Car) Car->TouchDetected = false;
}

void GameCanvasControl::OnTouchAreaDown() {
    // While the city panel waits under the home screen, a press anywhere is the start control:
    // it starts the level and nothing else. Driving, and putting the first guide away, wait for
    // the next press, so the guide that says how to drive is read before it goes.
    const bool homeShown =
        HomePanelControl::Instance && HomePanelControl::Instance->gameObject().activeInHierarchy();
    // All the conditions must hold for a press to count as the start. If the level has begun, or
    // the home screen is covered by another panel, the press goes on to the car.
    if (!levelStarted_ && permitTouching && homeShown &&
        GameStateManager::Instance()->eGameSate == IDLE) {
        HideCityPanel();
        return;
    }
    TouchDetected();
}

void GameCanvasControl::OnTouchAreaUp() {
    NotTouching();
}

void GameCanvasControl::update() {
    // Space holds the screen on a keyboard.
    const bool held = eng::Input::keyHeld(eng::Key::Space);
    // Compared with the last frame's state, so holding the key gives one press and letting go
    // gives one release, however many frames lie between.
    if (held && !spaceHeld_)
        OnTouchAreaDown();
    else if (!held && spaceHeld_)
        OnTouchAreaUp();
    spaceHeld_ = held;
    // One update is skipped after the queue is filled, then kWarmsPerFrame texts are measured in
    // each: 25 queued texts take 13 updates. Past the end of the queue warmNext returns at once.
    if (warmWaits_)
        warmWaits_ = false;  // the frame that lined them up
    else
        for (int i = 0; i < kWarmsPerFrame; ++i) warmNext();
}

void GameCanvasControl::onApplicationPause(bool paused) {
    if (paused) {
        permitTouching = false;
        // Written straight to the car, because NotTouching ignores releases while touch is barred.
        // A finger lifted during the pause would otherwise leave the car driving on resume.
        if (Car) Car->TouchDetected = false;
    } else {
        permitTouching = true;
    }
}

// ---- guides ----------------------------------------------------------------------------------

eng::GameObject* GameCanvasControl::guide(std::string_view path) const {
    return GuidePanel ? GuidePanel->gameObject().findPath(path) : nullptr;
}

// Type 1 shows at once; any other value means the second guide, a second later. The second guide's
// key is not written here, so it must already hold 1 when LaterGuide2 runs.
void GameCanvasControl::ShowGuide(int32_t type) {
    if (type == 1) {
        if (eng::GameObject* g = guide("guide1")) g->setActive(true);
        Guide1TapTween();
    } else {
        eng::invoke(
            this, [this] { LaterGuide2(); }, 1);
    }
}

void GameCanvasControl::LaterGuide2() {
    // A touch during the wait already marked the guide done; it is not shown after that.
    if (prefs().getInt(StoreKey::Guide2) != 1) return;
    // The two guides share their place: the first gives way to the second.
    if (eng::GameObject* first = guide("guide1"); first && first->activeSelf()) {
        eng::tweens().killByTag("Guide1Tap");
        first->setActive(false);
        // Only a showing guide moves to done. HideGuide then skips the first guide at the next
        // touch and fades just the second.
        if (prefs().getInt(StoreKey::Guide1) == 1) prefs().setInt(StoreKey::Guide1, 2);
    }
    if (eng::GameObject* g = guide("guide2")) g->setActive(true);
    Guide2TapTween();
}

void GameCanvasControl::Guide1TapTween() {
    GuideTapLoop("guide1");
}
void GameCanvasControl::Guide2TapTween() {
    GuideTapLoop("guide2");
}

// The tap, repeated every second for as long as the guide shows: one looping animation made
// once, rather than new animations every second, and stopped when the guide is hidden.
void GameCanvasControl::GuideTapLoop(std::string_view name) {
    eng::GameObject* g = guide(name);
    if (!g) return;
    const std::string_view tag = name == "guide1" ? "Guide1Tap" : "Guide2Tap";
    // Any earlier loop goes first, so calling this twice does not stack two animations on one
    // object. HideGuide and LaterGuide2 stop the loop by these same tags, so the names must agree
    // in all three places.
    eng::tweens().killByTag(tag);
    if (eng::GameObject* tap = g->findChild("tap")) {
        eng::ui::Image* img = imageOf(tap);
        // One round lasts a second. The tap returns to scale 1 and waits half a second, then
        // becomes opaque and grows to 1.5 while fading out. The two callbacks are needed because
        // each round ends large and invisible.
        eng::Tween loop = eng::sequence();
        loop.appendCallback([t = eng::Ref(tap)] {
                if (t) t->transform().setLocalScale(1.0f);
            })
            .appendInterval(0.5f)
            .appendCallback([i = eng::Ref(img)] {
                if (i) i->setAlpha(1);
            })
            .append(eng::tweenScale(tap, {1.5f, 1.5f}, 0.5f));
        if (img) loop.join(eng::ui::tweenAlpha(img, 0, 0.5f));
        loop.loops(-1).tag(tag);
    }
    if (eng::GameObject* finger = g->findChild("finger")) {
        eng::sequence()
            .append(eng::tweenScale(finger, {0.8f, 0.8f}, 0.5f))
            .append(eng::tweenScale(finger, {1, 1}, 0.5f))
            .loops(-1)
            .tag(tag);
    }
}

// Runs on each accepted touch, so it passes over any guide whose key is not 1 and usually does
// nothing.
void GameCanvasControl::HideGuide() {
    for (int k = 1; k <= 2; ++k) {
        const std::string_view key = k == 1 ? StoreKey::Guide1 : StoreKey::Guide2;
        if (prefs().getInt(key) != 1) continue;
        const std::string_view name = k == 1 ? "guide1" : "guide2";
        // The loop has to stop before the fade, or its callback would make the tap opaque again
        // halfway through.
        eng::tweens().killByTag(k == 1 ? "Guide1Tap" : "Guide2Tap");
        if (eng::GameObject* g = guide(name)) {
            // The fades all last 0.2 s, so the first image found carries the step that switches
            // the guide off. If no part has an image, first stays true and the guide is switched
            // off directly.
            bool first = true;
            for (eng::GameObject* part : {g, g->findChild("tap"), g->findChild("finger")}) {
                eng::ui::Image* img = imageOf(part);
                if (!img) continue;
                eng::Tween t = eng::ui::tweenAlpha(img, 0, 0.2f);
                if (first)
                    t.onComplete([o = eng::Ref(g)] {
                        if (o) o->setActive(false);
                    });
                first = false;
            }
            if (first) g->setActive(false);
        }
        // Marked done while the fade still runs, so a second touch during it does not start the
        // fade again.
        prefs().setInt(key, 2);
    }
}

// ---- pick-up panel -----------------------------------------------------------------------

float GameCanvasControl::PickUpFontSize(std::string_view text) {
    // 18 characters still get size 70; the 19th brings it down to 60.
    return eng::ui::Label::characterCount(text) < 19 ? 70.0f : 60.0f;
}

void GameCanvasControl::showPickUpPanel(float delay) {
    if (!Car || !PickUpPanel) return;
    const int m = Car->menPicked;
    const int count = static_cast<int>(Car->MenToPickUpList.size());
    // The first rider, index 0, gets no panel here, nor does a count that has reached the end:
    // with three riders only 1 and 2 pass.
    if (m <= 0 || m >= count) return;
    const size_t i = static_cast<size_t>(m);
    // The portrait and request lists are not tied to the number of riders, so each has its own
    // bounds check; a missing entry leaves the previous content.
    if (PikUpManImage && i < PickUpManSprite.size()) PikUpManImage->sprite = PickUpManSprite[i];
    if (PickUpText && i < pickUpStrings.size()) {
        const std::string& request = Strings::get(pickUpStrings[i]);
        PickUpText->setText(request);
        PickUpText->fontSize = PickUpFontSize(request);
    }
    eng::GameObject* panel = PickUpPanel.get();
    // The panel shrinks to nothing over the delay, and the end of that tween is the moment it
    // starts to grow, so the sound is hung there.
    eng::tweenScale(panel, {0, 0}, delay).onComplete([] {
        AudioManager::Play("PickUpPanel", 0.5f);
    });
    const float shown = longDevice() ? 0.8f : 0.9f;
    // With a delay of 0.5 the panel grows from 0.5 s to 1.0 s, stays for a second and shrinks from
    // 2.0 s to 2.5 s. The tag lets an earlier HidePickUpPanel cancel both the growth and the timed
    // hide.
    eng::tweenScale(panel, {shown, shown}, 0.5f)
        .ease(eng::Ease::OutBack)
        .delay(delay)
        .tag("CallForRideAnimation")
        .onComplete([self = eng::Ref<GameCanvasControl>(this)] {
            if (self) self->HidePickUpPanel(1);
        });
    panel->setActive(true);
    HapticPulse::Light();
}

// The growth is stopped first so that two tweens do not pull the scale in opposite directions. The
// panel stays active at scale 0.
void GameCanvasControl::HidePickUpPanel(float delay) {
    eng::tweens().killByTag("CallForRideAnimation");
    if (PickUpPanel)
        eng::tweenScale(PickUpPanel.get(), {0, 0}, 0.5f).ease(eng::Ease::InBack).delay(delay);
}

// ---- cash and the end of the attempt ---------------------------------------------------

void GameCanvasControl::updateCashAmount(int32_t cash) {
    // The run's figure rises by twice the amount while the store gets it once: with 100 in the
    // run, a call with 100 gives 300 here and adds 100 to the store. The sum is done in 64 bits
    // because the doubling could overflow 32.
    CashCollectedInThisRun =
        eng::Store::saturate(int64_t{CashCollectedInThisRun} + 2 * int64_t{cash});
    const int32_t stored = prefs().addInt(StoreKey::Cash, cash);
    if (CashAmountText) CashAmountText->setText(std::to_string(stored));
}

void GameCanvasControl::GameEnd() {
    // The guides' moment has passed: they never stay over the result panel.
    HideGuide();
    // Set before the panel is switched on, because enabling it starts a sequence that later sets a
    // state of its own.
    GameStateManager::Instance()->SetGameState(END);
    if (GOPC) GOPC->gameObject().setActive(true);
}

void GameCanvasControl::ImmediatelyResurgence() {
    EventCenter::Broadcast(EGameEvent::eGameEvent_ImmediatelyResurgence);
}

// ---- home-screen navigation --------------------------------------------------------------

void GameCanvasControl::OnGarageButtonpressed() {
    AudioManager::Play("Button", 0.5f);
    if (HomePanelControl::Instance) HomePanelControl::Instance->DiableHomePanel();
    if (Garage) Garage->setActive(true);
}

void GameCanvasControl::OnLevelButtonPressed() {
    AudioManager::Play("Button", 0.5f);
    if (HomePanelControl::Instance) HomePanelControl::Instance->DiableHomePanel();
    if (eng::ui::RectTransform* panel = rectOf(LevelPanel)) {
        // The parent comes on before the slide, which starts from wherever the panel was left;
        // OnLevelClosePressed leaves it at 300.
        if (eng::GameObject* p = panel->gameObject().parent()) p->setActive(true);
        eng::ui::tweenAnchorPosY(panel, 535, 0.5f).ease(eng::Ease::OutBack);
    }
}

void GameCanvasControl::OnLevelClosePressed() {
    AudioManager::Play("Button", 0.5f);
    if (HomePanelControl::Instance) HomePanelControl::Instance->EnableHomePanel();
    if (eng::ui::RectTransform* panel = rectOf(LevelPanel)) {
        // The parent stays on until the slide is over, or the panel would vanish at once. The
        // height is then put back for the next opening.
        eng::ui::tweenAnchorPosY(panel, -800, 0.3f)
            .ease(eng::Ease::OutBack)
            .onComplete([p = eng::Ref(panel)] {
                if (!p) return;
                if (eng::GameObject* parent = p->gameObject().parent()) parent->setActive(false);
                p->anchoredPosition.y = 300;
            });
    }
}

void GameCanvasControl::OnTaskAchieveButtonPressed() {
    AudioManager::Play("Button", 0.5f);
    if (HomePanelControl::Instance) HomePanelControl::Instance->DiableHomePanel();
    if (eng::ui::RectTransform* panel = rectOf(TaskAchievePanel)) {
        // The task panel gets its starting height here, since closing it leaves it at -800.
        panel->anchoredPosition.y = 300;
        if (eng::GameObject* p = panel->gameObject().parent()) p->setActive(true);
        eng::ui::tweenAnchorPosY(panel, 535, 0.5f).ease(eng::Ease::OutBack);
    }
    if (TaskAchieveControl::Instance) TaskAchieveControl::Instance->ShowTaskPanel();
}

void GameCanvasControl::OnTaskAchieveClosePressed() {
    AudioManager::Play("Button", 0.5f);
    if (HomePanelControl::Instance) HomePanelControl::Instance->EnableHomePanel();
    if (eng::ui::RectTransform* panel = rectOf(TaskAchievePanel)) {
        eng::ui::tweenAnchorPosY(panel, -800, 0.3f)
            .ease(eng::Ease::OutBack)
            .onComplete([p = eng::Ref(panel)] {
                if (p)
                    if (eng::GameObject* parent = p->gameObject().parent())
                        parent->setActive(false);
            });
    }
}
