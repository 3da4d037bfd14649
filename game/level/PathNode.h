#pragma once
// One node of a road or route path: its position and its two Bezier handles, all in the same
// space (world positions once a piece is placed).
#include "engine/core/Math.h"

struct PathNode {
    eng::Vec3 position;
    eng::Vec3 handleIn;   // shapes the curve arriving at this node
    eng::Vec3 handleOut;  // shapes the curve leaving it
};
