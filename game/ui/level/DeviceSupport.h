#pragma once
// Device bookkeeping that lives for the whole process: the screen's shape (tall phones), the
// camera and HUD fitted to it, the shuffled praise texts shared with the HUD, the attempts
// finished since launch and the time stamp of the VIP-gift check; after each scene load it lets go
// of the pictures and sounds nothing uses any more.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameCanvasControl;

class DeviceSupport : public eng::Cloneable<DeviceSupport> {
  public:
    static inline eng::Ref<DeviceSupport> Instance;

    bool longDevice = false;
    std::shared_ptr<std::vector<std::string>> InspirationTexts =
        std::make_shared<std::vector<std::string>>(22);
    bool InspireTextShuffled = false;
    int32_t GamesPlayed = 0;
    eng::Ref<GameCanvasControl> GCC;
    bool showRateOnNextSession = false;

    void setUpDeviceSupport();
    void SaveCurrentTime();
    double CalculateTimeSpan() const;
    void ReshuffleInspireText();

    // The instance, made on an object of its own (kept across loads) when none exists.
    static DeviceSupport& Get();
    // Screen height / width of the window (Input's screen size).
    static float ScreenRatio();
    // Orthographic size that keeps the 9-unit-wide view on a screen of this ratio.
    static float CameraSizeFor(float ratio);
    // Local time now as the stored tick text ("sysString") and back to hours between them.
    static int64_t LocalTicksNow();
    static std::string EncodeLocalTicks(int64_t ticks);
    static bool DecodeLocalTicks(const std::string& text, int64_t& ticks);

    void awake() override;
    void start() override;
    void onDestroy() override;
};
