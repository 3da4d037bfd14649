/*
 * Adds itself to its path's node list on start, if it has a path.
 */
#include "game/level/NodeBehaviour.h"

#include "game/level/FollowPath.h"

void NodeBehaviour::start() {
    if (FollowPath* p = path.get()) p->nodesBehaviour.push_back(this);
}
