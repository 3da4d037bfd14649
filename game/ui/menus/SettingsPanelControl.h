#pragma once
// The settings menu: the sound and vibration switches (their flags are what the rest of the game
// reads), the language button and the privacy button, folded out from the settings button.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/control/SoundSwitches.h"

class SettingsPanelControl : public eng::Cloneable<SettingsPanelControl, SoundSwitches> {
  public:
    static inline eng::Ref<SettingsPanelControl> Instance;

    eng::Ref<eng::ui::Image> settingsButton;
    eng::Ref<eng::ui::Image> SettingsBG;
    eng::Ref<eng::ui::Image> AudioButton;
    eng::Ref<eng::ui::Image> VibrationButton;
    eng::Ref<eng::ui::Image> GDPRButton;
    eng::Ref<eng::ui::Image> LanguageButton;
    std::array<std::string, 2> audioSprites{};  // [0] sound on, [1] sound off
    bool CloseOrOpen = false;
    bool animmationRunning = false;

    void ButtonDisplayActivity();
    void OnAudioButtonPressed();
    void OnVibrationButtonPressed();
    void OnGDPRButtonPressed();
    // The other language, stored and shown at once on every text.
    void OnLanguageButtonPressed();
    void OnSettingsButtonPressed();
    void DisableSettingButton();
    void DisableSettings();

    void awake() override;
    void onDestroy() override;
};
