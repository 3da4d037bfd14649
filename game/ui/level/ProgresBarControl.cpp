/*
 * Lays out and marks a row of slots, which are the children of this object.
 * StartProgressBarActivity() sizes the row from the car's pick-up list, ProgressBarActivity() then
 * switches on a mark in the slot that the car's menPicked points to, and FadeProgressPanel() makes
 * the bar transparent. In a slot, child 0 is the pick-up mark and child 1 the drop-off mark.
 */
#include "game/ui/level/ProgresBarControl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/car/TargetWalker.h"

namespace {
// Spacing of the slots laid out in a row, centred (the bar's layout).
constexpr float kSlotSpacing = 62;

eng::ui::Image* imageOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
}
}  // namespace

void ProgresBarControl::awake() {
    Instance = this;
    Current = this;
}

void ProgresBarControl::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    if (Current.get() == this) Current = nullptr;
}

void ProgresBarControl::StartProgressBarActivity() {
    if (ProgressPanel) {
        eng::ui::tweenAnchorPosY(ProgressPanel.get(), -116, 0.25f);
        ProgressPanel->gameObject().transform().setLocalScale(0.8f);
    }
    const int c = Car ? static_cast<int>(Car->MenToPickUpList.size()) : 0;
    if (c <= 0) return;
    if (c <= 5) {
        // The number panels move out with the row: three passengers give r = 140, so they sit at
        // -140 and 140. Above five they keep the place they had.
        const float r = 50.0f + 30.0f * static_cast<float>(c);
        if (NumberPanel1)
            if (auto* rt = NumberPanel1->rectTransform()) rt->anchoredPosition = {-r, -30};
        if (NumberPanel2)
            if (auto* rt = NumberPanel2->rectTransform()) rt->anchoredPosition = {r, -30};
    }
    eng::GameObject& bar = gameObject();
    // Passengers beyond the number of child slots get no slot.
    const int slots = std::min<int>(c, static_cast<int>(bar.childCount()));
    // Three slots land at x = -62, 0 and 62.
    for (int i = 0; i < slots; ++i) {
        eng::GameObject* slot = bar.child(static_cast<size_t>(i));
        slot->setActive(true);
        if (slot->childCount() > 0)
            if (auto* mark = imageOf(slot->child(0))) mark->color = idleColor;
        // Active slots sit in a centred row, as a horizontal layout would place them.
        if (auto* rt = slot->getComponent<eng::ui::RectTransform>())
            rt->anchoredPosition.x =
                (static_cast<float>(i) - 0.5f * static_cast<float>(slots - 1)) * kSlotSpacing;
    }
}

void ProgresBarControl::ProgressBarActivity(bool dropped) {
    if (!Car) return;
    const int m = Car->menPicked;
    eng::GameObject& bar = gameObject();
    // menPicked counts from 1, so the first passenger marks child 0; zero or a count past the last
    // slot marks nothing.
    if (m < 1 || static_cast<size_t>(m) > bar.childCount()) return;
    eng::GameObject* slot = bar.child(static_cast<size_t>(m - 1));
    const size_t mark = dropped ? 1 : 0;
    if (mark < slot->childCount()) slot->child(mark)->setActive(true);
}

// Changes only transparency, so the objects stay active.
void ProgresBarControl::FadeProgressPanel() {
    eng::GameObject& bar = gameObject();
    if (auto* img = imageOf(&bar)) img->setAlpha(0);
    for (auto* panel : {NumberPanel1.get(), NumberPanel2.get()}) {
        if (!panel) continue;
        panel->setAlpha(0);
        eng::GameObject& o = panel->gameObject();
        if (o.childCount() > 0)
            if (auto* g = o.child(0)->getComponent<eng::ui::Graphic>()) g->setAlpha(0);
    }
    for (eng::GameObject* child : bar.children())
        if (auto* img = imageOf(child)) img->setAlpha(0);
}
