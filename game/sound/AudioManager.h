#pragma once
// The game scene's sound service: named one-shot effects, the background music's volume and the
// engine sound of the player's car. Every sound obeys the player's sound setting.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Clip.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/control/GameSounds.h"
#include "game/sound/CarEngineSimulator.h"

class TargetWalker;

class AudioManager : public eng::Cloneable<AudioManager, GameSounds> {
  public:
    static inline eng::Ref<AudioManager> Instance;

    eng::Ref<eng::AudioSource> AS;
    eng::Ref<eng::AudioSource> ASBG;
    eng::Ref<CarEngineSimulator> carEngineSimulator;
    eng::Ref<eng::EngineSound> resm;
    eng::Ref<TargetWalker> Car;

    eng::ClipPtr CarCrash, BeepSound, PopUpVanishText, Button_, DoorOpen, DoorClose, CarSelection,
        CarUnlock, DropOffSound, PickUpSound, MoneyCollectSound, FinishSound, MoneySound,
        PickUpPanelSound, RewardedButton, FireWork;

    static constexpr float kMusicVolume = 0.15f;

    void playSFX(std::string_view SFXName, float volume) override;
    void BGMusicActivity() override;
    void OnCarSpeedUp() override;
    void OnCarSpeedDown() override;

    // The clip of an effect name; null for a name playSFX does not accept.
    eng::ClipPtr clipFor(std::string_view SFXName) const;
    // Fills the clip fields from the engine's sound bank.
    void LoadClips();

    void awake() override;
    void onDestroy() override;
};
