#pragma once
// The small notice shown over every screen while progress cannot be saved (a full disk, a log
// that cannot be written): the store keeps the values and this tries them again every few
// seconds; the notice goes as soon as they reach the file. Kept across scene loads.
//   SaveNotice::Get();   // once the world exists; it looks after itself from then on
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SaveNotice : public eng::Cloneable<SaveNotice> {
  public:
    // What it says, from the string tables.
    static constexpr std::string_view kTextKey = "store.cannot_save";
    static constexpr float kRetrySeconds = 2.0f;

    // The notice in the world, made (kept across loads) when missing.
    static SaveNotice& Get();
    bool Showing() const;

    void awake() override;
    void onDestroy() override;
    void update() override;

  private:
    void build();
    eng::Ref<eng::GameObject> canvas_;
    float untilRetry_ = kRetrySeconds;
};
