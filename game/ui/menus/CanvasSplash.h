#pragma once
// The splash over the game scene the first time it loads in a process: the phone or the tablet
// picture by the screen's shape, for four seconds; later loads drop it at once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CanvasSplash : public eng::Cloneable<CanvasSplash> {
  public:
    eng::Ref<eng::GameObject> SecondSplash;
    eng::Ref<eng::GameObject> iPhoneSplash;
    eng::Ref<eng::GameObject> iPadSplash;

    // Set once the splash has been shown in this process (read by the ads controller too).
    static inline bool isGameLoaded = false;
    static constexpr float kSeconds = 4;
    // Screens with height / width below this are tablets.
    static constexpr float kTabletRatio = 1.5f;

    void SetSplash();
    void LoadGame();

    void awake() override;
    void remapRefs(eng::Remapper& r) override;
};
