/*
 * Decides which panel of the garage strip is current, moves the scroll view to it and keeps its
 * surroundings in step. Swipes and arrow keys only set SelectedSubPanelNumber; while nothing is
 * dragged, update calls LerpToButton, which eases the strip towards that panel and has
 * ButtonAtivity refresh the dots, banner, reward buttons and focus. A random draw sets
 * disableScrolling, which holds off swipes, keys and a further draw until EndOfCharacterUlock
 * clears it. Video rewards are counted in the store, with or without a live garage.
 */
#include "game/ui/garage/GarageControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Remapper.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/control/GameSounds.h"
#include "game/control/HapticPulse.h"
#include "game/data/GarageLayout.h"
#include "game/data/StoreKey.h"
#include "game/ui/garage/ButtonControl.h"
#include "game/ui/garage/GarageServices.h"
#include "game/ui/garage/GarageTexts.h"
#include "game/ui/garage/RandomUnlockButtonControl.h"
#include "game/ui/garage/RewardedVideoButtonControl.h"
#include "game/ui/garage/SelectedCarPanelControl.h"
#include "game/ui/garage/SubGarageControl.h"
#include "game/ui/level/DeviceSupport.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/text/LocalizedText.h"

namespace {

constexpr float kShowSeconds = 0.5f;
constexpr float kBannerHalf = 0.125f;
constexpr float kNoticeSeconds = 1.6f;
constexpr float kLongDeviceDrop = 50, kLongDeviceSide = 25;
constexpr std::string_view kNoticeTag = "GarageNotice";

void moveDown(eng::ui::RectTransform* rt, float by) {
    if (rt) rt->anchoredPosition.y -= by;
}

eng::ui::RectTransform* rectOf(eng::Component* c) {
    return c ? c->gameObject().getComponent<eng::ui::RectTransform>() : nullptr;
}

}  // namespace

float GarageControl::PanelPosition(int p, int n) {
    // One panel or none would make the divisor zero or negative. With four panels the positions
    // are 0, 1/3, 2/3 and 1.
    if (n <= 1) return 0;
    return std::min(static_cast<float>(p) / static_cast<float>(n - 1), 1.0f);
}

// Gives null for an index outside the strip as well as for an empty slot, so callers test the
// result instead of checking the range themselves.
SubGarageControl* GarageControl::panel(int p) const {
    if (p < 0 || p >= panelCount()) return nullptr;
    return SubPanels[static_cast<size_t>(p)].get();
}

void GarageControl::awake() {
    Instance = this;
    // The stored values are mended before any panel draws itself, and each panel receives Garage
    // and SCPC before its first draw.
    GarageLayout::MendStoredValues(eng::store());
    for (auto& p : SubPanels) {
        if (!p) continue;
        p->Garage = this;
        p->SCPC = SCPC;
        p->RepresentButtonForFirstTime();
    }
}

void GarageControl::onDestroy() {
    // Another garage may have registered itself since; destroying this one must not clear that
    // entry.
    if (Instance == this) Instance = nullptr;
}

void GarageControl::onEnable() {
    closing_ = false;
    // These shifts are relative and onEnable runs at each opening, so without longDeviceSet the
    // parts would move a further 50 or 25 units every time.
    if (DeviceSupport::Instance && DeviceSupport::Instance->longDevice && !longDeviceSet) {
        longDeviceSet = true;
        moveDown(rectOf(UnlockTypePanel.get()), kLongDeviceDrop);
        moveDown(TopPanel.get(), kLongDeviceDrop);
        if (auto* rt = rectOf(RandomUnLockButton.get())) rt->anchoredPosition.x += kLongDeviceSide;
        if (auto* rt = rectOf(CashRewardedButton.get())) rt->anchoredPosition.x -= kLongDeviceSide;
    }
    // On a tall screen the selected-car panel and the strip come to rest lower too: the kind
    // banner moved down with the top bar and would otherwise cover the strip's first row.
    const float drop = longDeviceSet ? kLongDeviceDrop : 0;
    if (Bg)
        eng::ui::tweenAnchorPosY(Bg.get(), kBgShownY - drop, kShowSeconds).ease(eng::Ease::OutBack);
    if (eng::ui::RectTransform* p = rectOf(SCPC.get()))
        eng::ui::tweenAnchorPosY(p, kPanelShownY - drop, kShowSeconds).ease(eng::Ease::OutBack);
    if (Backdrop) {
        Backdrop->setAlpha(0);
        eng::ui::tweenAlpha(Backdrop.get(), 1, kShowSeconds * 0.5f);
    }
    // The strip jumps to the chosen car's panel on the first opening, or whenever the VIP
    // indicator is 1; otherwise it stays on the panel last shown.
    if (eng::store().getInt(StoreKey::IndicatorForVIP) == 1 || !FirstMoveDone) {
        FirstMoveDone = true;
        GotoDirectCurrentSeletedPanel(GetSelectedCarPanelIndex());
    }
    if (NoticeText) NoticeText->gameObject().setActive(false);
}

void GarageControl::onDisable() {
    // The screen may go away in mid-drag. A flag left set would keep update from easing the strip
    // at the next opening.
    dragging = false;
    focus_ = -1;
    placeFocusRing();
}

// Finds the panel from the stored type and id. Normal cars are looked for on panels 0 and 1 and
// video cars on panel 2, while a VIP car means the last panel without a range check. An unknown
// type or an id outside the ranges falls back to panel 0.
int GarageControl::GetSelectedCarPanelIndex() const {
    const eng::Store& s = eng::store();
    const int id = s.getInt(StoreKey::CarId);
    const std::string type = s.getString(StoreKey::CarType);
    auto holds = [&](int p) {
        const SubGarageControl* sp = panel(p);
        // IndexMax is exclusive: with a range of 0 to 6, id 5 belongs to the panel and id 6 does
        // not.
        return sp && id >= sp->IndexMin && id < sp->IndexMax;
    };
    if (type == StoreKey::NormalCarType) return holds(0) ? 0 : (holds(1) ? 1 : 0);
    if (type == StoreKey::VideoCarType) return holds(2) ? 2 : 0;
    if (type == StoreKey::VIPCarType) return std::max(panelCount() - 1, 0);
    return 0;
}

void GarageControl::GotoDirectCurrentSeletedPanel(int p) {
    SelectedSubPanelNumber = p;
    if (SR) SR->setHorizontalNormalizedPosition(PanelPosition(p, panelCount()));
    // Until this is set, update does not ease the strip, and swipes and arrow keys are ignored.
    startComplete = true;
    if (p == panelCount() - 1) represetAllTheButtons();
    ButtonAtivity();
}

int GarageControl::GetCurrentSubPanelNumber(bool smallSwipe, int direction) const {
    const int n = panelCount();
    // A short swipe or an arrow key steps from the selected panel, whatever the scroll position,
    // and stops at both ends: with four panels, a step of 1 from panel 3 stays on 3.
    if (smallSwipe) {
        const int r = SelectedSubPanelNumber + direction;
        if (r >= n - 1) return n - 1;
        if (r <= 0) return 0;
        return r;
    }
    if (n <= 1) return 0;
    const float pos = std::clamp(SR ? SR->horizontalNormalizedPosition() : 0.0f, 0.0f, 1.0f);
    // Otherwise the nearest panel wins. With four panels unit is 1/3 and half is 1/6, so panel 1
    // covers 1/6 up to but not including 1/2: position 0.45 gives panel 1 and 0.6 gives panel 2.
    // From 5/6 on no range matches, and the last panel is returned.
    const float unit = 1.0f / static_cast<float>(n - 1);
    const float half = unit / 2;
    for (int i = 0; i <= n - 2; ++i) {
        const float low = i == 0 ? 0 : static_cast<float>(i) * unit - half;
        const float high = static_cast<float>(i) * unit + half;
        if (low <= pos && pos < high) return i;
    }
    return n - 1;
}

void GarageControl::LerpToButton() {
    if (SR) {
        const float target = PanelPosition(SelectedSubPanelNumber, panelCount());
        const float current = SR->horizontalNormalizedPosition();
        // Covers a share of the remaining distance each frame: a frame of 0.02 s gives k = 0.2, so
        // from 0 towards 1/3 the strip moves to about 0.067. The cap at 1 keeps a frame longer
        // than 0.1 s from overshooting.
        const float k = std::min(10 * eng::world().clock().deltaTime, 1.0f);
        const float next = current + (target - current) * k;
        // Settled: stop writing, so the content rests exactly on the panel.
        SR->setHorizontalNormalizedPosition(std::fabs(target - next) < 1e-4f ? target : next);
    }
    ButtonAtivity();
}

void GarageControl::hideRewardButtons() {
    if (RandomUnLockButton) RandomUnLockButton->DisableTheButton();
    if (CashRewardedButton) CashRewardedButton->DisableTheButton();
}

// Fades banner and text out and in again, 0.125 s each way, while the colour changes over the
// whole 0.25 s. The text is swapped at the midpoint, when it is invisible.
void GarageControl::bannerChange(eng::Color color, const char* text) {
    if (eng::ui::Image* banner = UnlockTypePanel.get()) {
        eng::Ref<eng::ui::Image> b(banner);
        eng::ui::tweenAlpha(banner, 0, kBannerHalf).onComplete([b] {
            if (b) eng::ui::tweenAlpha(b.get(), 1, kBannerHalf);
        });
        eng::tweenColor(
            banner, [banner] { return banner->color; },
            [banner](eng::Color c) {
                // The fade is writing alpha at the same time, so the colour tween keeps the
                // current alpha and replaces only red, green and blue.
                banner->color = {c.r, c.g, c.b, banner->color.a};
            },
            color, 2 * kBannerHalf);
    }
    if (eng::ui::Label* label = UnlockTypeText.get()) {
        eng::Ref<eng::ui::Label> l(label);
        // Only the pointer is captured and it is read after the fade-out, so text must outlive
        // this call; the callers pass GarageTexts constants.
        eng::ui::tweenAlpha(label, 0, kBannerHalf).onComplete([l, text] {
            if (!l) return;
            // The banner keeps its kind's text in the language, also when that changes.
            if (auto* lt = l->gameObject().getComponent<LocalizedText>())
                lt->set(text);
            else
                l->setText(Strings::get(text));
            eng::ui::tweenAlpha(l.get(), 1, kBannerHalf);
        });
    }
}

// Runs on every frame in which the strip is not dragged, so one-off work such as the banner change
// depends on comparing the selected panel with previousSubPanelNumber.
void GarageControl::ButtonAtivity() {
    const int s = SelectedSubPanelNumber;
    const int q = previousSubPanelNumber;
    if (eng::GameObject* dots = ScrollIndicators.get()) {
        for (size_t i = 0; i < dots->childCount(); ++i)
            if (auto* img = dots->child(i)->getComponent<eng::ui::Image>())
                img->color = static_cast<int>(i) == s ? scrollOnColor : scrollOffColor;
    }
    SubGarageControl* now = panel(s);
    const SubGarageControl* before = panel(q);
    if (now && now->Normal) {
        // Unlike the other kinds, a normal panel is evaluated on each call, because its list of
        // locked cars can shrink while it stays on screen. The price is derived from the length of
        // that list and the buttons go once it is empty.
        if (!now->LockedCar.empty()) {
            if (RandomUnLockButton) {
                RandomUnLockButton->gameObject().setActive(true);
                RandomUnLockButton->currentUnlockCoin =
                    GarageLayout::UnlockPrice(static_cast<int>(now->LockedCar.size()));
            }
            if (CashRewardedButton) {
                GarageServices* gs = GarageServices::Current();
                CashRewardedButton->gameObject().setActive(gs && gs->CashVideoOffered());
            }
        } else {
            hideRewardButtons();
        }
        // Compares kinds, not indices: stepping between two normal panels leaves the banner alone.
        if (!(before && before->Normal))
            bannerChange(NormalUnlockColor, GarageTexts::kNormalBanner);
    } else if (now && now->Video) {
        if (!(before && before->Video)) {
            hideRewardButtons();
            bannerChange(VideoUnlockColor, GarageTexts::kVideoBanner);
        }
    } else if (now && now->Legendary) {
        if (!(before && before->Legendary)) {
            hideRewardButtons();
            bannerChange(legendarUnlockColor, GarageTexts::kVipBanner);
        }
    }
    if (s != q) {
        // A visible focus moves to the first car of the new panel; without keyboard focus, -1
        // stays -1 and no ring appears.
        focus_ = focus_ < 0 ? -1 : 0;
        placeFocusRing();
    }
    // Must come last, since the tests above compare against the panel of the previous call.
    previousSubPanelNumber = s;
}

void GarageControl::represetAllTheButtons() {
    for (auto& p : SubPanels)
        if (p) p->RepresentAllButtons();
}

bool GarageControl::unlockRandomColor() {
    const bool free = freeDraw_;
    // The free draw is used up before any check, so a refused draw cannot leave the next paid one
    // free.
    freeDraw_ = false;
    SubGarageControl* p = panel(SelectedSubPanelNumber);
    if (!p || !p->Normal || disableScrolling) return false;
    if (p->LockedCar.empty()) {
        // Nothing left to draw on this panel: no cash is taken, and the player is told why.
        ShowNotice(GarageTexts::kAllUnlocked);
        return false;
    }
    // The price must be taken before the draw, as it depends on how many cars are still locked.
    // The cash is only compared here; the price goes on to UnlockRandomCar.
    const int price = free ? 0 : GarageLayout::UnlockPrice(static_cast<int>(p->LockedCar.size()));
    if (!free && eng::store().getInt(StoreKey::Cash) < price) return false;
    // From here until EndOfCharacterUlock the strip, both reward buttons and the back button are
    // held, so the panel cannot change under a running draw. Whatever is locked here has to be
    // released there.
    if (SR) {
        SR->horizontal = false;
        SR->stopMovement();
    }
    dragging = false;
    disableScrolling = true;
    if (RandomUnLockButton) RandomUnLockButton->stopClickActivity = true;
    if (CashRewardedButton) CashRewardedButton->stopClickActivity = true;
    if (BackButton) BackButton->setInteractable(false);
    p->UnlockRandomCar(price);
    return true;
}

bool GarageControl::RewardUnlockRandomColor() {
    for (int i = 0; i < panelCount(); ++i) {
        SubGarageControl* p = panel(i);
        if (!p || !p->Normal || p->LockedCar.empty()) continue;
        // unlockRandomColor draws on the selected panel, so the jump comes first; freeDraw_ is set
        // right before the call that consumes it.
        GotoDirectCurrentSeletedPanel(i);
        freeDraw_ = true;
        return unlockRandomColor();
    }
    ShowNotice(GarageTexts::kAllUnlocked);
    return false;
}

void GarageControl::EndOfCharacterUlock() {
    if (SR) SR->horizontal = true;
    disableScrolling = false;
    if (RandomUnLockButton) RandomUnLockButton->stopClickActivity = false;
    if (CashRewardedButton) CashRewardedButton->stopClickActivity = false;
    if (BackButton) BackButton->setInteractable(true);
}

void GarageControl::ReceiveCarReward(int carId) {
    if (Instance) {
        Instance->OnReceivedCarReward(carId);
        return;
    }
    // No garage in this scene: the video still counts.
    eng::Store& s = eng::store();
    if (!GarageLayout::Holds(GarageKind::Video, carId)) return;
    if (s.getInt(StoreKey::VideoCar(carId)) == 1) return;
    // The count, the unlock and the choice of car are grouped in one batch, so the last video is
    // not stored without the car it earns.
    eng::Store::Batch reward(s);
    int left = s.getInt(StoreKey::VideoRemained(carId));
    // A count outside 1 to kVideosPerCar is treated as full, so this video is the first one
    // counted. A stored 1 becomes 0 and unlocks the car below.
    if (left < 1 || left > GarageLayout::kVideosPerCar) left = GarageLayout::kVideosPerCar;
    s.setInt(StoreKey::VideoRemained(carId), left - 1);
    if (left == 1) {
        s.setInt(StoreKey::VideoCar(carId), 1);
        s.setString(StoreKey::CarType, StoreKey::VideoCarType);
        s.setInt(StoreKey::CarId, carId);
    }
}

void GarageControl::OnReceivedCarReward(int carId) {
    eng::Store& s = eng::store();
    // A reward for a car this garage has no video panel for, or one that arrives after the car
    // was unlocked (a second reward event for the same video), changes nothing.
    if (!GarageLayout::Holds(GarageKind::Video, carId)) return;
    if (s.getInt(StoreKey::VideoCar(carId)) == 1) return;
    int a = s.getInt(StoreKey::VideoRemained(carId));
    if (a < 1 || a > GarageLayout::kVideosPerCar) a = GarageLayout::kVideosPerCar;
    // More videos are needed, so only the count drops: a stored 2 becomes 1, the buttons are
    // redrawn and the car stays locked.
    if (a != 1) {
        s.setInt(StoreKey::VideoRemained(carId), a - 1);
        HapticPulse::Light();
        represetAllTheButtons();
        return;
    }
    {
        // The last video: its count, the car and the choice in one write.
        eng::Store::Batch unlock(s);
        s.setInt(StoreKey::VideoRemained(carId), 0);
        s.setInt(StoreKey::VideoCar(carId), 1);
        s.setString(StoreKey::CarType, StoreKey::VideoCarType);
        s.setInt(StoreKey::CarId, carId);
    }
    represetAllTheButtons();
    for (auto& p : SubPanels) {
        if (!p || !p->Video) continue;
        for (auto& b : p->CarButtons)
            if (b && b->CarId == carId) {
                b->PlayUnlockAnimation();
                // Ends the search in this panel only; other video panels are still looked through.
                break;
            }
    }
}

void GarageControl::OnBackButtonPressed() {
    // The slide-out takes half a second, during which a second press would start it again and run
    // onClosed twice. onEnable clears the flag.
    if (closing_) return;
    closing_ = true;
    GameSounds::Play("Button", 0.5f);
    if (HomePanelControl::Instance) HomePanelControl::Instance->EnableHomePanel();
    hideRewardButtons();
    // The garage may be destroyed before the slide ends, so the callback holds a Ref and tests it.
    eng::Ref<GarageControl> self(this);
    if (Bg) {
        eng::ui::tweenAnchorPosY(Bg.get(), kBgLeaveY, kShowSeconds)
            .ease(eng::Ease::OutBack)
            .onComplete([self] {
                if (!self) return;
                self->gameObject().setActive(false);
                // Set back once the screen is off, so the jump is not seen and the next opening
                // slides up from 200.
                if (self->Bg) self->Bg->anchoredPosition.y = kBgRestY;
                self->onClosed.invoke();
            });
    } else {
        // Without a card there is no slide to wait for, so the screen closes and reports it at
        // once.
        gameObject().setActive(false);
        onClosed.invoke();
    }
    if (eng::ui::RectTransform* p = rectOf(SCPC.get()))
        eng::ui::tweenAnchorPosY(p, kPanelRestY, kShowSeconds).ease(eng::Ease::OutBack);
    if (Backdrop) eng::ui::tweenAlpha(Backdrop.get(), 0, kShowSeconds);
    if (HomePanelControl::Instance) HomePanelControl::Instance->CheckForButtonState();
}

void GarageControl::OnSwipeEnded(float pressX, float releaseX, float seconds) {
    if (!startComplete || disableScrolling) return;
    dragging = false;
    if (seconds <= kShortSwipeSeconds) {
        // Dragging left shows the next panel: a press at 500 released at 300 gives 200, so
        // direction is 1.
        const int direction = pressX - releaseX > 0 ? 1 : -1;
        SelectedSubPanelNumber = GetCurrentSubPanelNumber(true, direction);
    } else {
        SelectedSubPanelNumber = GetCurrentSubPanelNumber(false, 0);
    }
    HapticPulse::Light();
}

void GarageControl::ShowNotice(std::string_view text) {
    eng::ui::Label* n = NoticeText.get();
    if (!n) return;
    n->setText(Strings::get(text));
    // An earlier notice may still be waiting to fade; its tweens would dim the new text and switch
    // the label off too soon.
    eng::tweens().killByTag(kNoticeTag);
    n->gameObject().setActive(true);
    n->setAlpha(0);
    eng::Ref<eng::ui::Label> ref(n);
    eng::ui::tweenAlpha(n, 1, 0.2f).tag(kNoticeTag);
    // The fade-out starts after 1.6 s and takes 0.3 s, so the label is switched off about 1.9 s
    // after the call.
    eng::ui::tweenAlpha(n, 0, 0.3f).delay(kNoticeSeconds).tag(kNoticeTag).onComplete([ref] {
        if (ref) ref->gameObject().setActive(false);
    });
}

ButtonControl* GarageControl::focusedButton() const {
    const SubGarageControl* p = panel(SelectedSubPanelNumber);
    if (!p || focus_ < 0 || focus_ >= static_cast<int>(p->CarButtons.size())) return nullptr;
    return p->CarButtons[static_cast<size_t>(focus_)].get();
}

void GarageControl::placeFocusRing() {
    eng::ui::RectTransform* ring = FocusRing.get();
    if (!ring) return;
    ButtonControl* b = focusedButton();
    eng::ui::RectTransform* target = b ? rectOf(b) : nullptr;
    ring->gameObject().setActive(target != nullptr);
    if (!target) return;
    // The ring becomes a child of the focused button and so moves with the strip; it is reparented
    // only when the button differs.
    if (ring->gameObject().parent() != &target->gameObject())
        ring->gameObject().setParent(&target->gameObject(), false);
    ring->anchoredPosition = {};
}

void GarageControl::moveFocus(int step) {
    const SubGarageControl* p = panel(SelectedSubPanelNumber);
    if (!p || p->CarButtons.empty()) return;
    const int n = static_cast<int>(p->CarButtons.size());
    // The first key press lands on car 0 whatever the step. After that the focus wraps, and the
    // added n keeps the remainder from being negative: with six cars, -1 from car 0 gives (-1 + 6)
    // % 6 = 5.
    focus_ = focus_ < 0 ? 0 : ((focus_ + step) % n + n) % n;
    placeFocusRing();
}

void GarageControl::keyboard() {
    using eng::Input;
    using eng::Key;
    if (Input::keyPressed(Key::Back)) {
        // During a draw the back key is swallowed, just as BackButton is disabled then.
        if (!disableScrolling) OnBackButtonPressed();
        return;
    }
    if (disableScrolling || !startComplete) return;
    const bool left = Input::keyPressed(Key::Left), right = Input::keyPressed(Key::Right);
    // Left and Right pressed in the same frame cancel out.
    if (left != right) {
        GameSounds::Play("Button", 0.5f);
        SelectedSubPanelNumber = GetCurrentSubPanelNumber(true, right ? 1 : -1);
        if (focus_ >= 0) focus_ = 0;
        return;
    }
    if (Input::keyPressed(Key::Down)) moveFocus(1);
    if (Input::keyPressed(Key::Up)) moveFocus(-1);
    if (Input::keyPressed(Key::Enter)) {
        // The first Enter only brings up the focus ring; the next one presses the focused car.
        if (focus_ < 0) {
            moveFocus(0);
        } else if (ButtonControl* b = focusedButton()) {
            b->OnButtonPressed();
        }
    }
}

void GarageControl::update() {
    // Keys are read before the easing, so a step to another panel starts moving in the same frame.
    if (!closing_) keyboard();
    if (!dragging && startComplete) LerpToButton();
}

void GarageControl::remapRefs(eng::Remapper& r) {
    r(SubPanels);
    r(SR);
    r(ScrollIndicators);
    r(UnlockTypePanel);
    r(UnlockTypeText);
    r(RandomUnLockButton);
    r(CashRewardedButton);
    r(SCPC);
    r(Bg);
    r(TopPanel);
    r(BackButton);
    r(Backdrop);
    r(NoticeText);
    r(FocusRing);
}
