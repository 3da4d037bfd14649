/*
 * Keeps one object alive across scene loads, fits the camera and HUD to the screen's
 * height-to-width ratio, and measures the hours since a stored time stamp for the VIP gift. awake
 * settles which instance stays, and start then checks the gift once. setUpDeviceSupport works on
 * the HUD held in GCC, so that has to be set first; without it only the camera is fitted.
 */
#include "game/ui/level/DeviceSupport.h"

#include <charconv>

#include "engine/core/AssetRelease.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StoreKey.h"
#include "game/traffic/LevelControl.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/util/GenericFunctionsScript.h"

namespace {
constexpr float kLongRatio = 1.9f;
constexpr float kReferenceRatio = 16.0f / 9.0f;
constexpr double kGiftHours = 18.0;
// Ticks from 0001-01-01 to 1970-01-01; the stamp counts from the former.
constexpr int64_t kTicksTo1970 = 621355968000000000LL;
constexpr uint64_t kLocalKind = 0x8000000000000000ULL;
constexpr uint64_t kKindMask = 0xC000000000000000ULL;
constexpr double kTicksPerHour = 3600.0 * TimeSource::kTicksPerSecond;
}  // namespace

float DeviceSupport::ScreenRatio() {
    eng::Vec2 s = eng::Input::screenSize();
    return s.x > 0 ? s.y / s.x : kReferenceRatio;
}

float DeviceSupport::CameraSizeFor(float ratio) {
    // Up to 16:9 the size stays 8; taller screens grow in proportion. A ratio of 2 gives 9, which
    // still shows 9 units across.
    return ratio > kReferenceRatio ? 8.0f * ratio / kReferenceRatio : 8.0f;
}

DeviceSupport& DeviceSupport::Get() {
    // Made while a scene is being built, its creation hook runs later: take it at once.
    if (!Instance) Instance = eng::world().create("DeviceSupport")->addComponent<DeviceSupport>();
    return *Instance;
}

void DeviceSupport::awake() {
    eng::GameObject& self = gameObject();
    self.world().clock().targetFrameRate = 60;
    // Get may have stored this very object already, so only a different instance marks this one as
    // a duplicate. It leaves before adding another sceneLoaded handler.
    if (Instance && Instance.get() != this) {
        self.world().destroy(&self);
        return;
    }
    Instance = this;
    self.world().dontDestroyOnLoad(&self);
    if (ScreenRatio() > kLongRatio) longDevice = true;
    // After every scene load, the pictures and sounds that only earlier scenes used are let go:
    // a long session holds what its recent levels need, not every city it has been through.
    self.world().sceneLoaded.push_back([](int) { eng::AssetRelease::releaseUnused(); });
}

void DeviceSupport::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void DeviceSupport::start() {
    // The stamp is renewed here only when the gift is due, so a launch after 10 hours does not
    // push the gift back.
    if (eng::store().getInt(StoreKey::VIP) == 1 && CalculateTimeSpan() >= kGiftHours) {
        if (LevelControl::Current) LevelControl::Current->ActivateVIPGiftPanel();
        SaveCurrentTime();
    }
}

void DeviceSupport::setUpDeviceSupport() {
    GameCanvasControl* hud = GCC.get();
    // The first HUD's texts are taken over and shuffled once; each later HUD is handed the same
    // shared list, so the order lasts across scenes.
    if (hud && !InspireTextShuffled) {
        if (hud->InspirationTexts) InspirationTexts = hud->InspirationTexts;
        ReshuffleInspireText();
        InspireTextShuffled = true;
    }
    if (hud) hud->InspirationTexts = InspirationTexts;
    const float ratio = ScreenRatio();
    // The panel's shift is relative and adds up, so on a long screen this should run once per HUD.
    if (ratio > kLongRatio) {
        longDevice = true;
        if (hud && hud->PickUpPanel)
            if (auto* rt = hud->PickUpPanel->getComponent<eng::ui::RectTransform>())
                rt->anchoredPosition.y -= 50;
    }
    if (eng::Camera* cam = eng::Camera::main()) cam->orthographicSize = CameraSizeFor(ratio);
}

void DeviceSupport::ReshuffleInspireText() {
    if (InspirationTexts) GameCanvasControl::ReshuffleInspireText(*InspirationTexts);
}

int64_t DeviceSupport::LocalTicksNow() {
    return GenericFunctionsScript::Time().UtcTicks() + kTicksTo1970;
}

std::string DeviceSupport::EncodeLocalTicks(int64_t ticks) {
    // The top bit makes the stored number negative: 5 ticks are written as -9223372036854775803.
    // Decoding clears the two top bits, so ticks must stay below 2^62 to come back unchanged.
    const uint64_t bits = static_cast<uint64_t>(ticks) | kLocalKind;
    return std::to_string(static_cast<int64_t>(bits));
}

bool DeviceSupport::DecodeLocalTicks(const std::string& text, int64_t& ticks) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number: "12x" is refused, and ticks keeps its former value.
    if (ec != std::errc() || p != end || text.empty()) return false;
    ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & ~kKindMask);
    return true;
}

void DeviceSupport::SaveCurrentTime() {
    eng::store().setString(StoreKey::sysString, EncodeLocalTicks(LocalTicksNow()));
}

double DeviceSupport::CalculateTimeSpan() const {
    int64_t then = 0;
    // A stamp that does not read as a number gives no gift rather than a crash.
    if (!DecodeLocalTicks(eng::store().getString(StoreKey::sysString), then)) return 0;
    return static_cast<double>(LocalTicksNow() - then) / kTicksPerHour;
}
