#include "game/ui/menus/SaveNotice.h"

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/text/LocalizedText.h"

namespace ui = eng::ui;

namespace {

eng::Ref<SaveNotice> instance;
constexpr int kNoticeOrder = 990;  // over the game's canvases, under the host's video

}  // namespace

SaveNotice& SaveNotice::Get() {
    if (!instance) eng::world().create("SaveNotice")->addComponent<SaveNotice>();
    return *instance;
}

bool SaveNotice::Showing() const {
    return canvas_ && canvas_->activeSelf();
}

void SaveNotice::awake() {
    if (instance && instance.get() != this) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().world().dontDestroyOnLoad(&gameObject());
}

void SaveNotice::onDestroy() {
    if (instance.get() != this) return;
    instance = nullptr;
    if (canvas_) eng::world().destroy(canvas_.get());
}

void SaveNotice::build() {
    eng::World& w = gameObject().world();
    eng::GameObject* canvas = ui::makeCanvas(w, "SaveNoticeCanvas", kNoticeOrder);
    w.dontDestroyOnLoad(canvas);
    // A red pill along the bottom edge, below the home screen's buttons and clear of the HUD's
    // counters at the top; it takes no touches, so play goes on under it.
    ui::Image* pill =
        ui::makeImage(canvas, "Pill", "ui/buttons/pill_red", {0, 58}, {880, 96}, {0.5f, 0});
    pill->raycastTarget = false;
    ui::Label* text = ui::makeLabel(&pill->gameObject(), "Text", "", 36, {0, 3}, {820, 64});
    text->color = eng::Color::white();
    text->shadow = true;
    localize(text, kTextKey);
    canvas_ = canvas;
}

void SaveNotice::update() {
    eng::Store& store = eng::store();
    if (store.saved()) {
        if (Showing()) canvas_->setActive(false);
        untilRetry_ = kRetrySeconds;
        return;
    }
    if (!canvas_) build();
    if (!canvas_->activeSelf()) canvas_->setActive(true);
    untilRetry_ -= gameObject().world().clock().unscaledDeltaTime;
    if (untilRetry_ > 0) return;
    untilRetry_ = kRetrySeconds;
    if (store.retry()) canvas_->setActive(false);
}
