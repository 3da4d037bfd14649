#pragma once
// The host application on the desktop: answers the package-type and channel questions from the
// settings, plays rewarded videos as a short full-screen overlay (closing early gives no reward),
// and logs splash, banner and interstitial requests to host.log without drawing over the game
// (with the "bannerPlaceholder" setting, a grey strip shows where a phone's banner would sit). Kept
// across scene loads; answers arrive on a later frame, as a phone's host would send them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/HostBridge.h"
#include "game/util/AppendLog.h"
#include "game/util/RecentNames.h"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

class DesktopHost : public eng::Cloneable<DesktopHost>, public HostBridge {
  public:
    // The host in the world, made (kept across loads) and made current when missing.
    static DesktopHost& Get();

    void Call(std::string_view method) override;

    // The rewarded video on screen.
    bool VideoPlaying() const { return videoLeft_ >= 0; }
    // Closes the video: before its end no reward comes.
    void CloseVideo();
    // Plays a rewarded video for the advertising package; `done` learns whether it was watched
    // to the end. A host video asked for while one plays is dropped.
    void PlayVideo(std::function<void(bool watched)> done);
    // The host methods called so far (the last RecentNames::kCount), oldest first.
    std::vector<std::string> Calls() const { return calls_.list(); }

    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    // `method` is one of the callback names written in this file: it is kept as it is.
    void answer(std::string_view method, std::string arg);
    void showVideo();
    void showBannerPlaceholder();
    void log(std::string_view what);
    struct Pending {
        std::string_view method;
        std::string arg;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
    RecentNames calls_;
    AppendLog log_{"host.log"};
    std::string line_;  // the line being written, its room kept for the next
    eng::Ref<eng::GameObject> overlay_;
    eng::Ref<eng::ui::Image> videoBar_;
    eng::Ref<eng::GameObject> banner_;
    std::function<void(bool)> videoDone_;
    float videoLeft_ = -1;
};
