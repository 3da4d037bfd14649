/*
 * Picks a label offset by side and crossing, and destroys the game object that carries the piece's
 * path, if the path is still there.
 */
#include "game/level/PathPoints.h"

#include "engine/core/World.h"
#include "game/level/FollowPath.h"

eng::Vec3 PathPoints::ReturnPointerPositioin(bool Left, bool Crossing) const {
    if (Left) return Crossing ? PointerPositionLeftCrossing : PointerPositionLeft;
    return Crossing ? PointerPositionRightCrossing : PointerPositionRight;
}

void PathPoints::DestroyTheFollowPath() {
    if (FollowPath* p = m_pathController.get()) gameObject().world().destroy(&p->gameObject());
}
