#pragma once
// The road builder: lays a whole level in one call from the layout table's copies of the level's
// road codes and crossing indices, each piece where RoadLayout puts it. Its own object is the
// container of the driven pieces, in driving order. It also dresses the road: location labels,
// crossings by road segment, decorations, the last destination, and one second later the level's
// pedestrian crossings and traffic lights.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/level/RoadLayout.h"
#include "game/level/RoadLengths.h"
#include "game/level/RoadMapDrawer.h"

class LevelGenerator;
class LevelHud;
class PassengerStops;
class LastDestinationControl;
class LocationGenerator;
class LocationControl;
class RoadDriver;
class RoadCrossing;
class PathPoints;

class GenerateRoad : public eng::Cloneable<GenerateRoad, RoadMapDrawer> {
  public:
    // Content.
    std::vector<eng::Ref<eng::GameObject>> Roads = std::vector<eng::Ref<eng::GameObject>>(8);
    std::vector<eng::Ref<eng::GameObject>> pickUpLines = std::vector<eng::Ref<eng::GameObject>>(4);
    std::vector<eng::Ref<eng::GameObject>> DropLines = std::vector<eng::Ref<eng::GameObject>>(4);
    std::vector<eng::Sprite> NormalBuilding;
    eng::Ref<LocationControl> LocationPoint;
    float initialGapY = RoadLengths::kInitialGapY;
    std::vector<eng::Ref<eng::GameObject>> crossings = std::vector<eng::Ref<eng::GameObject>>(1);
    std::vector<eng::Ref<eng::GameObject>> Decos = std::vector<eng::Ref<eng::GameObject>>(4);

    // Set by the level controller.
    eng::Ref<LevelGenerator> LG;
    eng::Ref<LevelHud> GCC;
    eng::Ref<PassengerStops> MS;
    eng::Ref<LastDestinationControl> LDC;
    eng::Ref<LocationGenerator> LoGe;
    eng::Ref<RoadDriver> Car;

    // Working state.
    std::vector<int32_t> RoadTypes;
    std::vector<int32_t> crossingIndex;
    eng::Ref<eng::GameObject> previousRoad;  // the piece laid last
    eng::Ref<eng::GameObject> PickUpPoints;
    eng::Ref<eng::GameObject> DropOffPoints;
    eng::Ref<eng::GameObject> Crossings;
    eng::Ref<eng::GameObject> Decorations;
    eng::Ref<eng::GameObject> EnemyCarsContainer;
    int32_t RoadSegment = 0;
    std::vector<eng::Ref<RoadCrossing>> FirstCrossings;
    std::vector<eng::Ref<RoadCrossing>> SeccondCrossings;
    std::vector<eng::Ref<RoadCrossing>> ThirdCrossings;
    std::vector<eng::Ref<RoadCrossing>> FourthCrossings;
    std::vector<eng::Ref<RoadCrossing>> FifthCrossings;
    std::vector<eng::Ref<eng::GameObject>> CrossingRoad;
    std::vector<eng::Ref<eng::GameObject>> StreeLightRoad;

    // Lays the level the layout table has copied.
    void DrawRoad() override;
    // City theme 0..9 of the stored "CurrentLevel".
    int32_t GetCityInfoIndex() const;
    // 1 when the stored "CurrentLevel" ends at its city's monument, else 0.
    int32_t GetLastLoctionIndex() const;
    // Numbers the driven pieces and the crossings up to the first level crossing.
    void SetRoadSpriteRender();

    // Crossings of road segment n (0..4) start or stop releasing traffic.
    void SpawnCarForSegment(int32_t n);
    void StopSpawnCarForSegment(int32_t n);
    // Files the object's crossing under the current RoadSegment.
    void AssignCrosssings(eng::GameObject* crossing);
    // Finds the pieces that may hold pedestrian crossings and traffic lights; SetRoadAI1 a
    // second later switches on as many as the level row asks for.
    void SetRoadAI();
    void SetRoadAI1();

    // The list of segment n, or null outside 0..4.
    std::vector<eng::Ref<RoadCrossing>>* segmentList(int32_t n);

  private:
    // Makes the piece the layout put at `laid`, under the builder, where the layout put it.
    eng::GameObject* layPiece(const LaidRoad& laid);
    static int32_t dropLineFor(int32_t roadCode);
    eng::GameObject* makeLabel();
    void initialLabel(eng::GameObject& initialRoad, int32_t side);
    void pieceLabel(eng::GameObject& piece, size_t u);
    void plainLabel(eng::GameObject& piece, int32_t G, int32_t X);
    void fixedLabels(eng::GameObject& piece);
    void lastLabel(eng::GameObject& piece, int32_t a);
    void dress(eng::GameObject& piece, int32_t G, int32_t X);
    eng::GameObject* placeCrossing(eng::GameObject* tpl, eng::GameObject& piece);
    void layPickUp(eng::GameObject& piece, int32_t G, int32_t& counter);
    eng::GameObject* layDrop(eng::GameObject& piece, int32_t tplIndex, int32_t& counter);
    void layEnding(int32_t& dropCounter);
    eng::Sprite randomBuilding() const;
    void layBridges();
    // Cross streets run on past the view of the drive (StreetReach).
    void carryStreetsOn();

    bool labelSide_ = false;     // which side the next plain label goes to
    bool crossingSide_ = false;  // which of two mirrored crossing templates comes next
    int32_t ending_ = 0;         // the resolved placement type of the last destination
    RoadLayout layout_;          // where every piece of the level goes
};
