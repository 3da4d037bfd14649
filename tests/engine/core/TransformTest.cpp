// World values through the parent chain: they agree with walking the chain afresh, whatever moved
// (the object, a parent, a grandparent, a new parent) after they were last read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using eng::GameObject;
using eng::Transform;
using eng::Vec2;
using eng::Vec3;

// The world values, worked out level by level from the local ones.
struct Walked {
    Vec3 position;
    float rotation;
    // Per-axis product of the local scales up the chain. It can't express the skew that a turned
    // child gets under an unevenly scaled parent, so points go through walkPoint instead.
    Vec2 scale;
};
// Scales, then turns, then shifts the point into the parent's space, and recurses until no parent
// is left. The order matters: under an uneven scale, turning first would land elsewhere.
Vec2 walkPoint(const Transform& t, Vec2 local) {
    const Vec2 s{local.x * t.localScale().x, local.y * t.localScale().y};
    const Vec2 inParent = s.rotated(t.localRotation()) + t.localPosition().xy();
    return t.parent() ? walkPoint(*t.parent(), inParent) : inParent;
}
Walked walk(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Walked p = walk(*t.parent());
    // The local position is already in the parent's space, so the walk starts at the parent.
    // Starting at t would apply t's own scale and turn to it as well.
    const Vec2 xy = walkPoint(*t.parent(), t.localPosition().xy());
    // Depth only adds up; neither scale nor turn touches z.
    return {{xy.x, xy.y, p.position.z + t.localPosition().z},
            p.rotation + t.localRotation(),
            {p.scale.x * t.localScale().x, p.scale.y * t.localScale().y}};
}

void expectAgrees(const Transform& t, const char* what) {
    const Walked w = walk(t);
    EXPECT_NEAR(t.position().x, w.position.x, 1e-4) << what;
    EXPECT_NEAR(t.position().y, w.position.y, 1e-4) << what;
    EXPECT_NEAR(t.position().z, w.position.z, 1e-4) << what;
    // Compared as plain degrees without wrapping, so 190 and -170 would count as different.
    EXPECT_NEAR(t.rotation(), w.rotation, 1e-4) << what;
    EXPECT_NEAR(t.lossyScale().x, w.scale.x, 1e-5) << what;
    EXPECT_NEAR(t.lossyScale().y, w.scale.y, 1e-5) << what;
    const Vec2 p = t.transformPoint({0.7f, -1.3f}), q = walkPoint(t, {0.7f, -1.3f});
    EXPECT_NEAR(p.x, q.x, 1e-4) << what;
    EXPECT_NEAR(p.y, q.y, 1e-4) << what;
    // The way back must undo the scales, which magnifies rounding when they are small (down to
    // 0.25 * 0.5 * 1.5 = 0.1875 here), hence the looser tolerance.
    const Vec2 back = t.inverseTransformPoint(p);
    EXPECT_NEAR(back.x, 0.7f, 1e-3) << what;
    EXPECT_NEAR(back.y, -1.3f, 1e-3) << what;
    // A direction takes the summed rotation alone, so it keeps length 1 whatever the scales are.
    const Vec2 up = t.up(), wantUp = Vec2{0, 1}.rotated(w.rotation);
    EXPECT_NEAR(up.x, wantUp.x, 1e-5) << what;
    EXPECT_NEAR(up.y, wantUp.y, 1e-5) << what;
}

TEST(Transform, WorldValuesFollowEveryChangeAboveOrAtTheObject) {
    eng::World world;
    GameObject* root = world.create("Root");
    GameObject* mid = world.create("Mid", root);
    GameObject* leaf = world.create("Leaf", mid);
    GameObject* other = world.create("Other");
    root->transform().setLocalPosition(Vec3{3, -2, 1});
    root->transform().setLocalRotation(30);
    // Uneven on purpose of the check: Mid's (1, 1) becomes (2, 0.5), turns by 30 degrees to about
    // (1.48, 1.43), and ends near (4.48, -0.57) in the world.
    root->transform().setLocalScale(Vec2{2, 0.5f});
    mid->transform().setLocalPosition(Vec3{1, 1, 0.5f});
    mid->transform().setLocalRotation(-75);
    leaf->transform().setLocalPosition(Vec3{0.5f, 2, 0});
    leaf->transform().setLocalScale(1.5f);
    other->transform().setLocalPosition(Vec3{-4, 4, 0});
    other->transform().setLocalRotation(90);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on the same objects, so each entry starts from the state the previous
    // one left; reordering them changes what is tested.
    const Change changes[] = {
        {"the object moves",
         [&] {
             leaf->transform().setLocalPosition(Vec2{-1, 0.25f});
         }},
        {"the object turns", [&] { leaf->transform().rotate(40); }},
        {"the parent scales",
         [&] {
             // Reaches the leaf's position too: its local (-1, 0.25) becomes (-0.5, 0.75) before
             // the parent's turn.
             mid->transform().setLocalScale(Vec2{0.5f, 3});
         }},
        {"the grandparent moves",
         [&] {
             root->transform().translate({2, 5});
         }},
        {"the grandparent turns", [&] { root->transform().setRotation(-120); }},
        {"the grandparent scales", [&] { root->transform().setLocalScale(0.25f); }},
        {"the parent is set in world terms",
         [&] {
             mid->transform().setPosition(Vec3{7, 7, 2});
         }},
        {"a new parent, world kept", [&] { mid->setParent(other, true); }},
        {"a new parent, local kept", [&] { mid->setParent(root, false); }},
        {"no parent", [&] { leaf->setParent(nullptr, true); }},
        {"back under a moved parent",
         [&] {
             // Two changes with no read between them: the leaf joins a new chain, then that chain
             // turns.
             leaf->setParent(mid, false);
             mid->transform().setLocalRotation(10);
         }},
    };
    for (const Change& c : changes) {
        // Read everything first, so the values are kept; then change, then read again.
        expectAgrees(leaf->transform(), c.what);
        expectAgrees(mid->transform(), c.what);
        c.apply();
        expectAgrees(leaf->transform(), c.what);
        expectAgrees(mid->transform(), c.what);
        // Root has no parent, so its world values must equal its local ones.
        expectAgrees(root->transform(), c.what);
    }
}

TEST(Transform, AnObjectMadeFromATemplateStandsWhereItsTemplateSays) {
    eng::World world;
    GameObject* parent = world.create("Parent");
    parent->transform().setLocalPosition(Vec3{10, 0, 0});
    GameObject* tpl = world.create("Template");
    tpl->transform().setLocalPosition(Vec3{1, 2, 0});
    tpl->transform().setLocalRotation(45);
    tpl->makeTemplate();
    (void)tpl->transform().position();  // the template's own world values are kept
    GameObject* copy = world.instantiate(*tpl, parent);
    expectAgrees(copy->transform(), "copy");
    // The parent is neither turned nor scaled, so x is 10 + 1 = 11. World values carried over from
    // the template would give 1.
    EXPECT_NEAR(copy->transform().position().x, 11, 1e-5);
}

}  // namespace
