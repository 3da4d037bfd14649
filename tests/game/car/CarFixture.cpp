/*
 * Builds a straight road and a car to drive on it, and advances the world in fixed ticks. Each
 * piece is a Road object whose PathPoints refers to a FollowPath on its Path child, and pathOf
 * walks the same chain back. The constructor doesn't tick, so a test can still change the car or
 * add lines before its first step; play sets the game state that lets the level run.
 */
#include "tests/game/car/CarFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/control/GameStateManager.h"
#include "game/level/FollowPath.h"
#include "game/level/PathPoints.h"

namespace cartest {

namespace {

eng::GameObject* makeSkidMark(eng::World& w) {
    // Created at the top of the world and not under the car, so attachedSkidMarks doesn't count
    // it.
    eng::GameObject* t = w.create("SkidMark");
    t->makeTemplate();
    t->addComponent<eng::TrailRenderer>();
    return t;
}

}  // namespace

CarFixture::CarFixture(std::vector<float> lengths) {
    roads = world.create("Roads");
    float y = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        eng::GameObject* piece = world.create("Road", roads);
        auto* pp = piece->addComponent<PathPoints>();
        eng::GameObject* pathObject = world.create("Path", piece);
        auto* path = pathObject->addComponent<FollowPath>();
        path->setLoop(false);
        const float len = lengths[i];
        // Each piece has its own two nodes, so a joint is held twice: lengths 10 and 10 give nodes
        // at 0 and 10, then at 10 and 20.
        for (float at : {y, y + len}) {
            eng::GameObject* node = world.create("Node", pathObject);
            node->transform().setPosition(eng::Vec2{0, at});
            // In lies a third of the length before its node and Out a third after it. A piece from
            // 0 to 9 thus has its inner handles at 3 and 6, evenly spaced on the line.
            world.create("In", node)->transform().setLocalPosition(eng::Vec2{0, -len / 3});
            world.create("Out", node)->transform().setLocalPosition(eng::Vec2{0, len / 3});
            path->points.emplace_back(node);
        }
        pp->m_pathController = path;
        y += len;
    }

    carObject = world.create("Car");
    carObject->setTag("Car");
    carObject->addComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    carObject->addComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.8f});
    car = carObject->addComponent<TargetWalker>();
    car->Character = true;
    car->m_running = true;
    car->Roads = roads;
    car->SkidMark = makeSkidMark(world);
}

void CarFixture::step(int n) {
    // Each tick is 0.02 s, so step(50) is one second.
    for (int i = 0; i < n; ++i) world.tick(kDt);
}

void CarFixture::play() {
    GameStateManager::Instance()->SetGameState(GAMEING);
}

eng::GameObject* CarFixture::pathOf(int i) const {
    // The index counts the current children of roads, so it matches the building order only while
    // the pieces stay there.
    eng::GameObject* piece = roads->child(static_cast<size_t>(i));
    auto* pp = piece->getComponent<PathPoints>();
    return pp && pp->m_pathController ? &pp->m_pathController->gameObject() : nullptr;
}

int CarFixture::attachedSkidMarks() const {
    int n = 0;
    // Looks at direct children only; a trail that has been detached from the car no longer counts.
    for (eng::GameObject* c : carObject->children())
        if (c->getComponent<eng::TrailRenderer>()) ++n;
    return n;
}

eng::GameObject* CarFixture::line(const char* tag, float y) {
    eng::GameObject* l = world.create(tag);
    l->setTag(tag);
    l->transform().setPosition(eng::Vec2{0, y});
    l->addComponent<eng::BoxCollider2D>(eng::Vec2{3, 0.2f}, eng::Vec2{}, true);
    return l;
}

}  // namespace cartest
