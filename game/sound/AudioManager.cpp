/*
 * Registers itself as the scene's sound service on awake, fills its clips and then sets the music
 * volume. Effects are looked up by name and played once through one source, while the music has a
 * source of its own. The pedal calls only set flags on the engine simulator, whose own update
 * turns them into revs. Unset references are skipped, so a scene may leave parts out.
 */
#include "game/sound/AudioManager.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/car/TargetWalker.h"
#include "game/control/SoundSwitches.h"
#include "game/sound/recipes/SoundSet.h"

void AudioManager::awake() {
    Instance = this;
    Current = this;
    LoadClips();
    BGMusicActivity();
}

void AudioManager::onDestroy() {
    // Cleared only while it still points here; another manager may have awoken since, and its
    // registration must survive.
    if (Instance.get() == this) Instance = nullptr;
    if (Current.get() == this) Current = nullptr;
}

void AudioManager::LoadClips() {
    std::pair<eng::ClipPtr*, const char*> table[] = {
        {&CarCrash, "CarCrash"},
        {&BeepSound, "Beep"},
        {&PopUpVanishText, "PopUpVanish"},
        {&Button_, "Button"},
        {&DoorOpen, "DoorOpen"},
        {&DoorClose, "DoorClose"},
        {&CarSelection, "CarSelection"},
        {&CarUnlock, "CarUnlock"},
        {&DropOffSound, "DropOff"},
        {&PickUpSound, "PickUp"},
        {&MoneyCollectSound, "MoneyCollect"},
        {&FinishSound, "Finish"},
        {&MoneySound, "Money"},
        {&PickUpPanelSound, "PickUpPanel"},
        {&RewardedButton, "RewardedButton"},
        {&FireWork, "FireWork"},
    };
    // Only empty fields are filled, so a clip assigned beforehand is kept.
    for (auto& [field, name] : table)
        if (!*field) *field = sounds::clip(name);
}

// These names must match the table in LoadClips, which uses the same ones to fetch the clips.
eng::ClipPtr AudioManager::clipFor(std::string_view n) const {
    if (n == "CarCrash") return CarCrash;
    if (n == "Beep") return BeepSound;
    if (n == "PopUpVanish") return PopUpVanishText;
    if (n == "Button") return Button_;
    if (n == "DoorOpen") return DoorOpen;
    if (n == "DoorClose") return DoorClose;
    if (n == "CarSelection") return CarSelection;
    if (n == "CarUnlock") return CarUnlock;
    if (n == "DropOff") return DropOffSound;
    if (n == "PickUp") return PickUpSound;
    if (n == "MoneyCollect") return MoneyCollectSound;
    if (n == "Finish") return FinishSound;
    if (n == "Money") return MoneySound;
    if (n == "PickUpPanel") return PickUpPanelSound;
    if (n == "RewardedButton") return RewardedButton;
    if (n == "FireWork") return FireWork;
    return nullptr;
}

void AudioManager::playSFX(std::string_view SFXName, float volume) {
    if (!SoundSwitches::SoundOn() || !AS) return;
    // The reference keeps the returned temporary alive to the end of the statement. An unknown
    // name gives null and plays nothing.
    if (const eng::ClipPtr& clip = clipFor(SFXName)) AS->playOneShot(clip, volume);
}

// The volume is worked out only at the moment of the call, so it must be called again after the
// sound setting, GameOver or LevelComplete changes. Without a car only the setting counts.
void AudioManager::BGMusicActivity() {
    if (!ASBG) return;
    bool silent = !SoundSwitches::SoundOn();
    if (TargetWalker* car = Car.get()) silent = silent || car->GameOver || car->LevelComplete;
    ASBG->volume = silent ? 0.0f : kMusicVolume;
}

void AudioManager::OnCarSpeedUp() {
    if (!SoundSwitches::Current || !SoundSwitches::Current->AudioOn) return;
    if (carEngineSimulator) carEngineSimulator->gasPedalPressing = true;
    // Switched on at the first press and left on by OnCarSpeedDown, so the falling revs can still
    // be heard.
    if (resm && !resm->enabled()) resm->setEnabled(true);
}

void AudioManager::OnCarSpeedDown() {
    if (!SoundSwitches::Current || !SoundSwitches::Current->AudioOn) return;
    if (carEngineSimulator) carEngineSimulator->gasPedalPressing = false;
}
