#pragma once
// Where the player's car reports what wrecked it when the hazard is not a vehicle: a red light
// it ran or a pedestrian it hit. The level's controller keeps the record (the second chance
// clears the hazard away) and names itself the current one at creation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CrashCauses : public eng::Component {
  public:
    enum class Hazard { RedLight, Pedestrian };

    // The record of the running level, while it exists.
    static inline eng::Ref<CrashCauses> Current;

    // The car ran into the hazard carried by `owner` (the light's or the walker's object).
    virtual void carHit(Hazard kind, eng::GameObject& owner) = 0;
};
