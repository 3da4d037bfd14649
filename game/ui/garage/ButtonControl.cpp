/*
 * Turns one car button's flags into a look and plays its animations. RepresentButton reads the
 * flags and can be run again after they change; a press changes none of them here but hands CarId
 * to SGC->UnlockCar. Press feedback and pops are measured from savedScale, which onEnable captures
 * and onDisable restores.
 */
#include "game/ui/garage/ButtonControl.h"

#include <charconv>

#include "engine/core/Remapper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/control/GameSounds.h"
#include "game/data/Strings.h"
#include "game/ui/garage/GarageTexts.h"
#include "game/ui/garage/SelectedCarPanelControl.h"
#include "game/ui/garage/SubGarageControl.h"

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kVipDriftX = -4.5f, kVipDriftY = 5;

eng::ui::RectTransform* rectOf(eng::Component* c) {
    return c ? c->gameObject().getComponent<eng::ui::RectTransform>() : nullptr;
}

}  // namespace

eng::GameObject* ButtonControl::carSprite() const {
    return gameObject().findChild("CarSprite");
}

void ButtonControl::setScale(float s) {
    gameObject().transform().setLocalScale(eng::Vec2{s, s});
}

void ButtonControl::onEnable() {
    savedScale = gameObject().transform().localScale().x;
}

void ButtonControl::onDisable() {
    // If the object is switched off mid-press, at 0.95 of its size, the next onEnable would
    // otherwise capture that as the base and the button would stay smaller.
    setScale(savedScale);
}

void ButtonControl::startIdleAnimation() {
    // The loops below run without end while RepresentButton may call this many times; a second
    // start would add another tween, with its end point measured from a car already off its rest
    // position.
    if (animationSet) return;
    animationSet = true;
    if (isVIPButton) {
        if (eng::ui::RectTransform* rt = rectOf(VIPCarSprite.get())) {
            const eng::Vec2 to = rt->anchoredPosition + eng::Vec2{kVipDriftX, kVipDriftY};
            eng::ui::tweenAnchorPos(rt, to, kBobSeconds)
                .ease(eng::Ease::InOutSine)
                .loops(-1, eng::LoopType::Yoyo);
        }
        return;
    }
    if (eng::ui::RectTransform* rt = rectOf(Car.get()))
        eng::ui::tweenAnchorPosY(rt, rt->anchoredPosition.y + kBobHeight, kBobSeconds)
            .ease(eng::Ease::InOutSine)
            .loops(-1, eng::LoopType::Yoyo);
}

void ButtonControl::RepresentButton() {
    if (SCPC && CarId == SCPC->levelVehicleCarId && Car) {
        const std::string& look = SCPC->LevelCarSprite();
        if (!look.empty() && Car->sprite != look) Car->sprite = look;
    }
    if (LockIcon) LockIcon->setActive(!isUnlocked);
    // A VIP button leaves here whether unlocked or not, so this method gives it neither lockBg nor
    // unlockBg and does not touch its badge.
    if (isVIPButton) {
        startIdleAnimation();
        if (selectedBG) selectedBG->setActive(isSelected);
        if (isSelected && SCPC) SCPC->showTheSelectedCar(CarId);
        return;
    }
    auto* image = gameObject().getComponent<eng::ui::Image>();
    if (isUnlocked) {
        if (selectedBG) selectedBG->setActive(isSelected);
        if (isSelected && SCPC) SCPC->showTheSelectedCar(CarId);
        if (image && image->sprite != unlockBg) image->sprite = unlockBg;
        if (eng::GameObject* cs = carSprite()) cs->setActive(true);
        startIdleAnimation();
        if (VideoAndInstaDisplay) VideoAndInstaDisplay->setActive(false);
        return;
    }
    // Only a locked button that is not VIP gets this far; its selected background goes off even
    // when isSelected is set.
    if (selectedBG) selectedBG->setActive(false);
    if (image && image->sprite != lockBg) image->sprite = lockBg;
    if (eng::GameObject* cs = carSprite()) cs->setActive(false);
    if (isInstaButton && VideoAndInstaDisplay) {
        if (auto* img = VideoAndInstaDisplay->getComponent<eng::ui::Image>())
            img->setEnabled(false);
        if (remainingVideoNumberText) remainingVideoNumberText->gameObject().setActive(false);
        VideoAndInstaDisplay->setActive(true);
    }
    if (isVideoButton && VideoAndInstaDisplay) {
        if (eng::ui::Label* t = remainingVideoNumberText.get()) {
            t->gameObject().setActive(true);
            // shownCount_ starts at -1, so a first count of 0 or more is written; later calls
            // format the text only when the number differs.
            if (shownCount_ != NumberOfVideoRemained) {
                shownCount_ = NumberOfVideoRemained;
                // The longest 32-bit int, -2147483648, takes 11 characters. to_chars adds no
                // terminator, so the length is taken from res.ptr.
                char buf[16];
                auto res = std::to_chars(buf, buf + sizeof buf, NumberOfVideoRemained);
                t->setText(
                    Strings::format(GarageTexts::kVideosLeft,
                                    {std::string_view(buf, static_cast<size_t>(res.ptr - buf))}));
            }
        }
        VideoAndInstaDisplay->setActive(true);
    }
}

void ButtonControl::PlaySlectionAnimation() {
    GameSounds::Play("CarSelection", 0.5f);
    setScale(kSelectionPop * savedScale);
    eng::tweenScale(&gameObject(), {savedScale, savedScale}, kPopSeconds);
}

void ButtonControl::PlayUnlockAnimation() {
    GameSounds::Play("CarUnlock", 0.5f);
    // The car was hidden while locked; showing it here lets the pop be seen even if
    // RepresentButton has not run since the unlock.
    if (eng::GameObject* cs = carSprite()) cs->setActive(true);
    // A pop of the freshly unlocked car, so the eye finds it.
    setScale(kSelectionPop * savedScale);
    eng::tweenScale(&gameObject(), {savedScale, savedScale}, 2 * kPopSeconds)
        .ease(eng::Ease::OutBack);
}

// A selected car only clicks. An unlocked one goes to UnlockCar, the same call a locked video car
// makes, though the latter plays no click here. Other locked buttons do nothing.
void ButtonControl::OnButtonPressed() {
    if (isSelected) {
        GameSounds::Play("Button", 0.5f);
        return;
    }
    if (isUnlocked) {
        GameSounds::Play("Button", 0.5f);
        if (SGC) SGC->UnlockCar(CarId);
        return;
    }
    if (isVideoButton && SGC) SGC->UnlockCar(CarId);
}

void ButtonControl::OnFingerDown() {
    setScale(kPressedScale * savedScale);
}

void ButtonControl::OnFingerUp() {
    setScale(savedScale);
}

void ButtonControl::remapRefs(eng::Remapper& r) {
    r(selectedBG);
    r(Car);
    r(VIPCarSprite);
    r(VideoAndInstaDisplay);
    r(remainingVideoNumberText);
    r(SGC);
    r(SCPC);
    r(LockIcon);
}
