#pragma once
// The scene's sounds as the rest of the game asks for them: named one-shot effects, the
// background music's volume and the engine sound of the player's car. The sound service
// implements it and names itself the current one at creation.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameSounds : public eng::Component {
  public:
    // The sound service of the scene, while it exists.
    static inline eng::Ref<GameSounds> Current;

    virtual void playSFX(std::string_view SFXName, float volume) = 0;
    virtual void BGMusicActivity() = 0;
    virtual void OnCarSpeedUp() = 0;
    virtual void OnCarSpeedDown() = 0;

    // playSFX on the scene's service, when there is one.
    static void Play(std::string_view SFXName, float volume) {
        if (GameSounds* s = Current.get()) s->playSFX(SFXName, volume);
    }
};
