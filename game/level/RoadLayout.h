#pragma once
// Where every road piece of a level goes: two initial roads (scenery), then the level's pieces
// chained end to end with transition pieces in front of the turns that need one, then the road's
// ending. The one rule of laying: the road builder makes its pieces where this puts them, the
// bridges and `--map` read it too. Pure geometry, so whole levels can be laid and checked
// without making any objects.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/LevelRules.h"
#include "game/level/RoadCatalog.h"
#include "game/level/RoadLengths.h"

enum class LaidRole : int32_t {
    Initial,     // the two initial roads: scenery, not driven
    Level,       // a piece of the layout
    Transition,  // laid in front of a turn that needs one
    Ending,      // the final turn and the three final pieces
};

struct LaidRoad {
    int32_t code = 0;
    eng::Vec3 position;
    LaidRole role = LaidRole::Level;
    int32_t layoutIndex = -1;  // u, for level pieces
    int32_t crossing = 0;      // the crossing index of a level piece
};

class RoadLayout {
  public:
    static constexpr float kInitialGapY = RoadLengths::kInitialGapY;  // the first piece goes up
    static constexpr float kInitialRoadGap = RoadLengths::kPiece;     // initial road 2 is below 1

    // Lays a level. `placementType` is the resolved ending (0, 2 or 3; see LevelRules). False,
    // with `error`, when a code has no template or the two lists differ in length.
    bool lay(const RoadCatalog& roads, const std::vector<int32_t>& codes,
             const std::vector<int32_t>& crossings, int32_t placementType,
             std::string* error = nullptr, float initialGapY = kInitialGapY);
    // The same in two steps, for the builder, which draws the ending only after dressing the
    // level's pieces: the initial roads and the level's pieces, then the ending after them.
    bool layLevel(const RoadCatalog& roads, const std::vector<int32_t>& codes,
                  const std::vector<int32_t>& crossings, std::string* error = nullptr,
                  float initialGapY = kInitialGapY);
    void layEnding(const RoadCatalog& roads, int32_t placementType);
    // The ending laid by layEnding.
    const RoadEnding& ending() const { return ending_; }

    // Initial roads first, then the driven pieces in driving order (the builder's children).
    const std::vector<LaidRoad>& pieces() const { return pieces_; }
    static constexpr size_t kInitialRoads = 2;
    // Index in pieces() of the piece carrying the last drop-off point, and of the finish piece.
    size_t lastDropPiece() const { return lastDrop_; }
    size_t finishPiece() const { return lastDrop_ + 1; }

    // The path nodes of piece i in world positions.
    std::vector<PathNode> worldNodes(const RoadCatalog& roads, size_t i) const;

  private:
    // Reads `previous` (which may live in the list) before the list grows.
    void chain(const RoadCatalog& roads, const LaidRoad& previous, int32_t code, LaidRole role,
               int32_t u, int32_t x);

    std::vector<LaidRoad> pieces_;
    size_t lastDrop_ = 0;
    RoadEnding ending_;
};
