/*
 * Settles whether the player must be asked for consent, stores the answer and announces it through
 * OnGDPRVerified. OnSdkInitialized leads to VerifyGDPRConsent, which repeats until it is known
 * whether the rules apply and then, unless a verified consent is stored, hands over to
 * CheckForGDPR. That either records consent, opens the first window or withdraws. The window
 * buttons swap windows through open, which tracks the last one in currentActiveWindow, and their
 * answers pass through OnGDPRStatusChange.
 */
#include "game/services/GDPRConsentManager.h"

#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "engine/time/Scheduler.h"
#include "game/data/StoreKey.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/menus/ToggleButton.h"

void GDPRConsentManager::start() {
    // Only the key's presence counts, as a withdrawal deletes it; a consent kept from an earlier
    // run is announced again without asking.
    if (eng::store().hasKey(StoreKey::isGDPRVerified)) OnGDPRVerified.invoke(true);
}

void GDPRConsentManager::OnSdkInitialized() {
    eng::invoke(
        this, [this] { VerifyGDPRConsent(); }, kVerifyDelay);
}

void GDPRConsentManager::VerifyGDPRConsent() {
    const std::optional<bool> applies =
        RulesApply ? RulesApply() : std::optional<bool>(ServiceSettings::Get().consentRulesApply);
    if (!applies) {
        // An empty answer means not known yet: look again after kRetryDelay, with no limit on the
        // number of tries.
        eng::invoke(
            this, [this] { VerifyGDPRConsent(); }, kRetryDelay);
        return;
    }
    isGDPRApplicable = *applies;
    eng::store().setInt(StoreKey::isGDPRApplicable, isGDPRApplicable ? 1 : 0);
    if (!eng::store().hasKey(StoreKey::isGDPRVerified)) CheckForGDPR();
}

bool GDPRConsentManager::SwitchOff() {
    const eng::Store& s = eng::store();
    return s.getInt(StoreKey::toggleads) != 0 || s.getInt(StoreKey::toggleanalytics) != 0;
}

void GDPRConsentManager::CheckForGDPR() {
    eng::Store& s = eng::store();
    if (!isGDPRApplicable) {
        isPersonalizedContentallowed = true;
        hasConsentTaken = true;
        s.setInt(StoreKey::isPersonalizedContentallowed, 1);
        s.setInt(StoreKey::hasConsentTaken, 1);
        OnGDPRStatusChange(true);
    } else if (s.getInt(StoreKey::hasConsentTaken, 0) == 0) {
        OpenConsentWindow();
    } else if (SwitchOff()) {
        // The player has answered before, so no window opens, but a switch that is off still
        // withdraws the consent.
        OnGDPRStatusChange(false);
    }
}

void GDPRConsentManager::OnGDPRStatusChange(bool status) {
    eng::Store& s = eng::store();
    if (status) {
        s.setInt(StoreKey::isPersonalizedContentallowed, 1);
        s.setInt(StoreKey::isGDPRVerified, 1);
    } else {
        // The keys are deleted, not set to 0, because start and VerifyGDPRConsent test
        // isGDPRVerified with hasKey alone.
        s.deleteKey(StoreKey::isPersonalizedContentallowed);
        s.deleteKey(StoreKey::isGDPRVerified);
    }
    OnGDPRVerified.invoke(status);
}

void GDPRConsentManager::EnablefixConsentAlertWindow() {
    if (SwitchOff()) OnGDPRStatusChange(false);
}

void GDPRConsentManager::hideCurrent() {
    // The reference stays after hiding, so it names the last window opened, which need not be
    // visible.
    if (currentActiveWindow) currentActiveWindow->setActive(false);
}

void GDPRConsentManager::open(eng::GameObject* window) {
    // Hiding comes first, so reopening the window already shown leaves it active.
    hideCurrent();
    currentActiveWindow = window;
    if (window) window->setActive(true);
}

void GDPRConsentManager::OpenConsentWindow() {
    open(consentWindow.get());
}

void GDPRConsentManager::OnGiveConsentButtonPressed() {
    hideCurrent();
    eng::store().setInt(StoreKey::hasConsentTaken, 1);
    hasConsentTaken = true;
    OnGDPRStatusChange(true);
}

void GDPRConsentManager::OnManageDataSettingsButtonPressed() {
    open(consentManageDataWindow.get());
}

void GDPRConsentManager::OpenConsentSettingsButtonPressed(bool openFromInfo) {
    open(consentSettingWindow.get());
    if (consentSettingCloseButton) consentSettingCloseButton->setActive(openFromInfo);
    if (consentSettingBackButton) consentSettingBackButton->setActive(!openFromInfo);
}

void GDPRConsentManager::OnConsentSettingAcceptButtonPressed() {
    // The switches as shown; without them, as stored.
    const bool adsOn =
        adsToggle ? adsToggle->isToggleOn : eng::store().getInt(StoreKey::toggleads) == 0;
    const bool analyticsOn = analyticsToggle ? analyticsToggle->isToggleOn
                                             : eng::store().getInt(StoreKey::toggleanalytics) == 0;
    hideCurrent();
    // One switch off is enough: ads on with analytics off opens the alert and announces false.
    if (!adsOn || !analyticsOn) {
        open(consentAlertWindow.get());
        OnGDPRStatusChange(false);
    } else {
        OnGDPRStatusChange(true);
    }
    // Refusing is an answer too; without this mark CheckForGDPR would open the consent window
    // again.
    eng::store().setInt(StoreKey::hasConsentTaken, 1);
    hasConsentTaken = true;
}

void GDPRConsentManager::FixConsentStatusButtonPressed(bool) {
    open(consentSettingWindow.get());
}

void GDPRConsentManager::OnConsentFixSettingsDeclined() {
    hideCurrent();
}

void GDPRConsentManager::OnConsentSettingsBackButtonPressed() {
    open(consentManageDataWindow.get());
}

void GDPRConsentManager::OnConsentSettingCloseButtonPressed() {
    // Puts the back button in place again for FixConsentStatusButtonPressed, which opens the
    // settings without choosing between the two.
    if (consentSettingCloseButton) consentSettingCloseButton->setActive(false);
    if (consentSettingBackButton) consentSettingBackButton->setActive(true);
    hideCurrent();
}

void GDPRConsentManager::ResetConsent() {
    eng::store().deleteKey(StoreKey::isGDPRVerified);
    eng::store().deleteKey(StoreKey::hasConsentTaken);
    hasConsentTaken = false;
    CheckForGDPR();
}

void GDPRConsentManager::remapRefs(eng::Remapper& r) {
    r(consentWindow);
    r(consentManageDataWindow);
    r(consentSettingWindow);
    r(consentAlertWindow);
    r(consentSettingBackButton);
    r(consentSettingCloseButton);
    r(currentActiveWindow);
    r(adsToggle);
    r(analyticsToggle);
}
