#pragma once
// The end of the road: a city monument on the last level of a city, otherwise an ordinary
// destination, with its name; on monument levels, fireworks once the last passenger is aboard.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class LocationControl;
class RoadDriver;

class LastDestinationControl : public eng::Cloneable<LastDestinationControl> {
  public:
    LastDestinationControl();

    eng::Ref<eng::GameObject> Monument;
    eng::Ref<LocationControl> LocationName;
    std::vector<eng::Ref<eng::GameObject>> MonumentParticle =
        std::vector<eng::Ref<eng::GameObject>>(3);

    // Per monument index 0..10 (10: the first city's alternate monument).
    std::vector<int32_t> PlacementType;
    std::vector<eng::Vec3> monumentPosition;
    std::vector<eng::Vec3> locationNamePosition;
    std::vector<eng::Vec3> locationGap;
    std::vector<eng::Sprite> monumentSprite;
    std::vector<eng::Vec3> ParticlePadding = std::vector<eng::Vec3>(11);

    // Per ordinary-destination kind ("NormalLocationCount").
    std::vector<int32_t> NormalPlacementType;
    std::vector<eng::Vec3> NormalMonumentPosition;
    std::vector<eng::Vec3> NormalLocationNamePosition;
    std::vector<eng::Vec3> NormalLocationGap;
    std::vector<eng::Sprite> NormalMonumentSprite;
    std::vector<std::string> NormalMonumentName;

    eng::Vec3 lastDropPosition;
    int32_t FinalorNormal = 0;
    bool set = false;
    int32_t savedCityIndex = 0;
    eng::Ref<RoadDriver> Car;

    // How the road ends: 0, 1 (2 or 3 at random), 2 (right turn) or 3 (left turn).
    int32_t returnPlacementType(int32_t FinalorNormal, int32_t cityIndex) const;
    // Places the destination once, from the last drop point.
    void PlaceLastPosition(eng::Vec3 lastDropPosition, int32_t FinalorNormal);
    // Fireworks every 1.5 s from 0.2 s on, for the rest of the scene.
    void ActivateFireWorks();

  private:
    void FireWorkStep();
    // Makes, switched off, as many of each firework as can burn at once (their lives against
    // the 1.5 s between them), so that the fireworks in play make nothing.
    void MakeFireWorks();
    // A copy of firework `k` that has burnt out (or was never lit), or null.
    eng::GameObject* SpentFireWork(size_t k) const;

    std::vector<eng::Ref<eng::GameObject>> fireworks_;  // fireworksEach_ of each, model by model
    size_t fireworksEach_ = 0;
};
