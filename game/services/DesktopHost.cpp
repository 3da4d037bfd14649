/*
 * Answers host calls and plays simulated rewarded videos. A call is logged and its answer queued;
 * update() delivers the queue to MobileController, so no caller is answered from inside its own
 * call. Videos share one overlay and one countdown, whether asked for by a host call or through
 * PlayVideo, and each ends in CloseVideo, which restores game time before telling the requester
 * whether it was watched.
 */
#include "game/services/DesktopHost.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/data/Strings.h"
#include "game/services/MobileController.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/text/LocalizedText.h"

namespace ui = eng::ui;

namespace {

eng::Ref<DesktopHost> instance;
constexpr int kOverlayOrder = 1000;  // above every canvas of the game

}  // namespace

DesktopHost& DesktopHost::Get() {
    if (!instance) eng::world().create("DesktopHost")->addComponent<DesktopHost>();
    return *instance;
}

void DesktopHost::awake() {
    if (instance && instance.get() != this) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().world().dontDestroyOnLoad(&gameObject());
    HostBridge::SetCurrent(this);
    pending_.reserve(8);
    delivering_.reserve(8);
    line_.reserve(128);
}

void DesktopHost::onDestroy() {
    // A duplicate that removed itself in awake() must not clear the real host's registration.
    if (instance.get() != this) return;
    instance = nullptr;
    if (HostBridge::Current() == this) HostBridge::SetCurrent(nullptr);
    // The canvases are separate objects kept across loads, so they would outlive the host, with a
    // Close button still pointing at it.
    if (overlay_) eng::world().destroy(overlay_.get());
    if (banner_) eng::world().destroy(banner_.get());
}

void DesktopHost::log(std::string_view what) {
    const std::filesystem::path& folder = ServiceSettings::Get().dataFolder;
    if (folder.empty()) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f ",
                  gameObject().world().clock().realtimeSinceStartup());
    line_.assign(stamp);
    line_.append(what);
    log_.append(folder, line_);
}

// `method` is stored as a view, so its text must outlive the queue, as a string literal does;
// `arg` is moved in and owned.
void DesktopHost::answer(std::string_view method, std::string arg) {
    pending_.push_back({method, std::move(arg)});
}

void DesktopHost::Call(std::string_view method) {
    // Recorded before matching, so an unknown name leaves a trace but gets no answer.
    calls_.add(method);
    log(method);
    const ServiceSettings& s = ServiceSettings::Get();
    if (method == "CallPackageType") {
        answer("CallBackPackageType", s.package);
    } else if (method == "CallChannelID") {
        answer("CallBackChannelID", s.channel);
    } else if (method == "CallVedioRewardAd") {
        // Returning here keeps the callback of the video on screen from being overwritten.
        if (VideoPlaying()) return;
        videoDone_ = [this](bool watched) {
            if (watched) answer("CallBackVedioRewardAd", "");
        };
        showVideo();
    } else if (method == "CallSplashAd") {
        // The host's own advertising draws nothing over the game here: the log shows it.
        answer("CallBackSplashAd", "");
    } else if (method == "CallBannerAd") {
        if (s.bannerPlaceholder) showBannerPlaceholder();
        answer("CallBackBannerAd", "");
    } else if (method == "CallInterstialAd") {
        answer("CallBackInterstialAd", "");
    }
}

void DesktopHost::PlayVideo(std::function<void(bool)> done) {
    if (VideoPlaying()) return;
    videoDone_ = std::move(done);
    showVideo();
}

void DesktopHost::showVideo() {
    eng::World& w = gameObject().world();
    // The canvas is built once and hidden between videos; later shows only reset its bar and
    // countdown.
    if (!overlay_) {
        eng::GameObject* canvas = ui::makeCanvas(w, "HostVideo", kOverlayOrder);
        w.dontDestroyOnLoad(canvas);
        // The backdrop takes every touch: the game lies behind the video.
        ui::Image* back = ui::makeImage(canvas, "Backdrop", "", {0, 0}, {0, 0});
        back->rectTransform()->stretchToParent();
        back->color = eng::Color{0.02f, 0.03f, 0.05f, 0.96f};
        ui::Image* icon = ui::makeImage(canvas, "Icon", "ui/icons/video", {0, 200}, {256, 256});
        icon->raycastTarget = false;
        ui::Label* title = ui::makeLabel(canvas, "Title", "", 84, {0, 0}, {1000, 110});
        localize(title, "host.video_title");
        title->bold = true;
        title->color = eng::Color::white();
        ui::Label* hint = ui::makeLabel(canvas, "Hint", "", 44, {0, -90}, {1000, 70});
        localize(hint, "host.video_hint");
        hint->color = eng::Color{1, 1, 1, 0.7f};
        ui::Image* barBack =
            ui::makeImage(canvas, "BarBack", "ui/progress/bar_bg", {0, -240}, {700, 90});
        barBack->raycastTarget = false;
        ui::Image* bar =
            ui::makeImage(&barBack->gameObject(), "Bar", "ui/progress/bar_fill", {0, 0}, {690, 76});
        bar->type = ui::ImageType::Filled;
        bar->fillMethod = ui::FillMethod::Horizontal;
        bar->fillOrigin = ui::FillOrigin::Left;
        bar->raycastTarget = false;
        videoBar_ = bar;
        ui::Button* close = ui::makeButton(canvas, "Close", "ui/buttons/round_grey", {-110, -150},
                                           {128, 132}, {1, 1});
        ui::Image* x = ui::makeImage(&close->gameObject(), "X", "ui/icons/close", {0, 4}, {96, 96});
        x->raycastTarget = false;
        close->onClick.add([this] { CloseVideo(); });
        overlay_ = canvas;
    }
    overlay_->setActive(true);
    videoLeft_ = ServiceSettings::Get().videoSeconds;
    if (videoBar_) videoBar_->setFillAmount(0);
    // The game waits behind the host's video, as it does on a phone.
    w.clock().timeScale = 0;
}

void DesktopHost::CloseVideo() {
    if (!VideoPlaying()) return;
    // update() sets exactly 0 when the time runs out, while the Close button leaves whatever
    // remains, so 0 means watched and 3 seconds left means closed early. Setting -1 afterwards is
    // what makes VideoPlaying() false.
    const bool watched = videoLeft_ <= 0;
    videoLeft_ = -1;
    if (overlay_) overlay_->setActive(false);
    gameObject().world().clock().timeScale = 1;
    log(watched ? "video watched" : "video closed early");
    // Taken out of the member before the call, because the callback may start another video and
    // store its own callback there.
    std::function<void(bool)> done = std::move(videoDone_);
    videoDone_ = nullptr;
    if (done) done(watched);
}

void DesktopHost::showBannerPlaceholder() {
    if (banner_) return;
    eng::World& w = gameObject().world();
    // A phone's standard banner is 320 x 50 density-independent pixels across the bottom; on a
    // 360-wide phone that is 960 x 150 of the 1080-wide canvas.
    eng::GameObject* canvas = ui::makeCanvas(w, "HostBanner", kOverlayOrder - 1);
    w.dontDestroyOnLoad(canvas);
    ui::Image* strip = ui::makeImage(canvas, "Banner", "", {0, 75}, {960, 150}, {0.5f, 0});
    strip->color = eng::Color{0.93f, 0.94f, 0.96f, 0.92f};
    strip->raycastTarget = false;
    ui::Label* l = ui::makeLabel(&strip->gameObject(), "Text", "", 44, {0, 0}, {900, 80});
    localize(l, "host.banner_placeholder");
    l->color = eng::Color::rgb(0x636E72);
    l->bold = true;
    banner_ = canvas;
}

void DesktopHost::update() {
    // Unscaled time, since the video itself holds timeScale at 0 and scaled time would never
    // finish it.
    const float dt = gameObject().world().clock().unscaledDeltaTime;
    if (videoLeft_ >= 0) {
        videoLeft_ -= dt;
        const float total = ServiceSettings::Get().videoSeconds;
        // With 10 seconds in total and 4 left the bar stands at 0.6; the check on the total avoids
        // dividing by zero.
        if (videoBar_ && total > 0) videoBar_->setFillAmount(1 - videoLeft_ / total);
        if (videoLeft_ <= 0) {
            // Set to 0 rather than left negative: CloseVideo() returns at once for a negative
            // value and the requester's callback would not run.
            videoLeft_ = 0;
            CloseVideo();
        }
    }
    if (pending_.empty()) return;
    // Answers made while delivering wait for the next frame.
    delivering_.swap(pending_);
    // Handlers may call the host again and grow pending_, which would invalidate this loop if it
    // ran over that vector. Swapping also lets both vectors keep their room.
    for (const Pending& p : delivering_) MobileController::SendMessage(p.method, p.arg);
    delivering_.clear();
}
