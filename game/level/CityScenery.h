#pragma once
// The city around the road: on its first frame (after the road has been laid) it fills the
// ground beside every road piece with lots of the level's theme — a building with its night
// windows, a clump of trees, or a small park — in up to two rows on each side. A lot is left
// out where it would cover a road, a cross street, a railway, a sign, a line's platform or the
// last destination; every lot is a building that hides itself should anything of the kind arrive
// later.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
class BoxCollider2D;
}

class CityScenery : public eng::Cloneable<CityScenery> {
  public:
    // Per city theme 0..9.
    std::vector<std::vector<eng::Sprite>> buildings;
    std::vector<eng::Sprite> grounds;
    std::vector<std::vector<eng::Sprite>> trees;
    // The city's signature pieces, each filling a whole lot.
    std::vector<std::vector<eng::Sprite>> landmarks;
    int32_t landmarkEvery = 6;  // one lot in this many shows one
    eng::Sprite nightWindows;
    // Tints of the lots by night: their paved yards, and their buildings and trees.
    eng::Color nightYard = eng::Color::rgb(0x5a6478);
    eng::Color nightShade = eng::Color::rgb(0x9aa3bd);

    float lotSize = 2.2f;
    float spacing = 2.7f;                   // between lots along the road
    std::vector<float> rows{4.25f, 6.75f};  // distance of each row from the road's centreline

    // A railway's ground: how far along its track from the road's centreline trains are seen,
    // and half the width of the track bed.
    float trackReach = 12.0f;
    float trackHalfWidth = 0.7f;

    int32_t lotsMade = 0;

    void start() override;

  private:
    // The lot's own box.
    eng::BoxCollider2D* makeLot(eng::GameObject& city, eng::Vec2 at, float rotation, int32_t theme);
    bool night_ = false;  // the level's, read once as the lots are made
};
