/*
 * Picks the deck's draw order every frame: with upperPiece 5, nextRoad 5 keeps it over the car and
 * 6 puts it under.
 */
#include "game/level/RoadBridgeDeck.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/RoadDriver.h"

void RoadBridgeDeck::update() {
    auto* deck = gameObject().getComponent<eng::SpriteRenderer>();
    RoadDriver* car = Car.get();
    if (!deck || !car) return;
    // The car drives piece nextRoad - 1.
    deck->sortingOrder = car->nextRoad > upperPiece ? kUnderCarOrder : kOverCarOrder;
}
