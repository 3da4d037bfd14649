#pragma once
// The privacy consent flow: whether the advertising package may serve personalised ads and the
// analytics may record the player, the player's answer kept in the store, and the ads controller
// told whenever it changes. Where the privacy rules do not apply, consent is recorded without
// asking; where they do, the consent window asks once, and the settings window (from the privacy
// button) lets the player review the two switches later.
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/util/Singleton.h"

class ToggleButton;

class GDPRConsentManager : public Singleton<GDPRConsentManager> {
  public:
    eng::Ref<eng::GameObject> consentWindow;
    eng::Ref<eng::GameObject> consentManageDataWindow;
    eng::Ref<eng::GameObject> consentSettingWindow;
    eng::Ref<eng::GameObject> consentAlertWindow;
    eng::Ref<eng::GameObject> consentSettingBackButton;
    eng::Ref<eng::GameObject> consentSettingCloseButton;
    eng::Ref<eng::GameObject> currentActiveWindow;
    // The settings window's switches, read when the player accepts.
    eng::Ref<ToggleButton> adsToggle;
    eng::Ref<ToggleButton> analyticsToggle;
    bool isGDPRApplicable = false;
    bool hasConsentTaken = false;
    bool isPersonalizedContentallowed = false;

    // True when consent is in force, false when it is withdrawn.
    static inline eng::ui::UiEvent<bool> OnGDPRVerified;
    // The advertising package's answer to "do the privacy rules apply to this player": yes, no,
    // or not known yet. On the desktop it is the settings' answer.
    static inline std::function<std::optional<bool>()> RulesApply;

    static constexpr float kVerifyDelay = 1;    // after the package is set up
    static constexpr float kRetryDelay = 0.5f;  // while the answer is not known

    void VerifyGDPRConsent();
    void CheckForGDPR();
    void OnGDPRStatusChange(bool status);
    void EnablefixConsentAlertWindow();

    // Window actions (bound to the windows' buttons).
    void OpenConsentWindow();
    void OnGiveConsentButtonPressed();
    void OnManageDataSettingsButtonPressed();
    void OpenConsentSettingsButtonPressed(bool openFromInfo);
    void OnConsentSettingAcceptButtonPressed();
    void FixConsentStatusButtonPressed(bool openFromInfo);
    void OnConsentFixSettingsDeclined();
    void OnConsentSettingsBackButtonPressed();
    void OnConsentSettingCloseButtonPressed();
    void ResetConsent();

    // The advertising package finished its set-up: verification follows a second later.
    void OnSdkInitialized();
    // A switch is off: "toggleads" or "toggleanalytics" is not 0.
    static bool SwitchOff();

    void start() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    void open(eng::GameObject* window);
    void hideCurrent();
};
