#pragma once
// On every road piece: how the piece joins its neighbours and where location labels stand next
// to it. All vectors are offsets from the piece's position along the world axes.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class FollowPath;

class PathPoints : public eng::Cloneable<PathPoints> {
  public:
    eng::Ref<FollowPath> m_pathController;
    eng::Vec3 placeGap;      // from the joint with the previous piece to this piece's origin
    eng::Vec3 nextPlaceGap;  // from this piece's origin to the joint with the next piece
    eng::Vec3 PointerPositionLeft, PointerPositionRight;
    eng::Vec3 PointerPositionLeftCrossing, PointerPositionRightCrossing;
    bool FixedLocationPointters = false;
    std::vector<eng::Vec3> FixedPoints = std::vector<eng::Vec3>(2);
    std::vector<int32_t> FixedPointTypeIndex = std::vector<int32_t>(2);

    eng::Vec3 ReturnPointerPositioin(bool Left, bool Crossing) const;
    // Destroys the piece's path object (the car does it to a piece it has left).
    void DestroyTheFollowPath();
};
