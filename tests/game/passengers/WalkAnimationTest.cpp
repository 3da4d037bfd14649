#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/passengers/SpriteAnimator.h"
#include "game/passengers/SpriteChanger.h"

namespace {

// Two frames a second and four ticks a second: every frame change falls on a tick exactly.
constexpr float kTick = 0.25f;

struct AnimatorFixture {
    eng::World world;
    eng::GameObject* figure = world.create("Figure");
    eng::SpriteRenderer* sr = figure->addComponent<eng::SpriteRenderer>(sprite("stand"));
    SpriteAnimator* anim = figure->addComponent<SpriteAnimator>();

    static eng::Sprite sprite(const std::string& n) {
        return eng::Sprite::fromSvg(
            "walktest/" + n, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    }

    AnimatorFixture() {
        anim->FPS = 2;
        for (int i = 0; i < 4; ++i)
            anim->sprites[static_cast<size_t>(i)] = sprite("walk" + std::to_string(i));
        world.tick(kTick);  // first frame: takes the standing picture and the frame time
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(kTick);
    }
    std::string shown() const {
        const std::string& n = sr->sprite.name();
        return n.substr(n.find('/') + 1);
    }
};

}  // namespace

TEST(WalkAnimation, FirstFrameAtOnceThenOneFramePerPeriodInALoop) {
    AnimatorFixture f;
    EXPECT_FLOAT_EQ(f.anim->calulated_FPS, 0.5f);
    EXPECT_EQ(f.anim->initialSprite, f.sr->sprite);
    f.anim->PlayWalkingAnimation();
    EXPECT_TRUE(f.anim->PlayWalkAnimation);
    EXPECT_TRUE(f.anim->set);
    EXPECT_EQ(f.shown(), "walk0");
    // Each frame holds for 1 / FPS = two ticks, and the fourth wraps round to the first.
    const char* expected[] = {"walk0", "walk1", "walk1", "walk2", "walk2",
                              "walk3", "walk3", "walk0", "walk0", "walk1"};
    for (const char* e : expected) {
        f.tick();
        EXPECT_EQ(f.shown(), e);
    }
}

TEST(WalkAnimation, StoppingRestoresTheFirstPictureAndRestartGoesOnFromTheNextFrame) {
    AnimatorFixture f;
    f.anim->PlayWalkingAnimation();
    f.tick(3);  // walk0, then walk1 shown
    ASSERT_EQ(f.shown(), "walk1");
    f.anim->StopWalkingAnimation();
    f.tick();
    EXPECT_EQ(f.shown(), "stand");
    EXPECT_FALSE(f.anim->set);
    EXPECT_EQ(f.anim->FPS_Counter, 0);
    EXPECT_FALSE(f.anim->Animating());
    f.tick(4);
    EXPECT_EQ(f.shown(), "stand");

    f.anim->PlayWalkingAnimation();
    EXPECT_EQ(f.shown(), "walk2");
    f.tick(2);
    EXPECT_EQ(f.shown(), "walk3");
}

TEST(WalkAnimation, StartingTwiceKeepsOnePace) {
    AnimatorFixture f;
    f.anim->PlayWalkingAnimation();
    f.anim->PlayWalkingAnimation();
    f.tick(2);
    EXPECT_EQ(f.shown(), "walk1");
    // A stop and start inside one frame keeps the one sequence going at the same pace.
    f.anim->StopWalkingAnimation();
    f.anim->PlayWalkingAnimation();
    f.tick(2);
    EXPECT_EQ(f.shown(), "walk2");
}

TEST(WalkAnimation, DeactivationEndsTheSequenceAndAStartAfterwardsRuns) {
    AnimatorFixture f;
    f.anim->PlayWalkingAnimation();
    f.figure->setActive(false);
    EXPECT_FALSE(f.anim->Animating());
    f.figure->setActive(true);
    f.anim->PlayWalkingAnimation();
    EXPECT_TRUE(f.anim->Animating());
    const std::string before = f.shown();
    f.tick(2);
    EXPECT_NE(f.shown(), before);
}

TEST(SpriteChangerTest, PutsItsSpriteOnItsOwnRenderer) {
    eng::World world;
    eng::GameObject* o = world.create("Sign");
    auto* sr = o->addComponent<eng::SpriteRenderer>(AnimatorFixture::sprite("a"));
    auto* ch = o->addComponent<SpriteChanger>();
    ch->sprite = AnimatorFixture::sprite("b");
    ch->ChangeSprite();
    EXPECT_EQ(sr->sprite, ch->sprite);
    // Without a renderer of its own it changes nothing.
    eng::GameObject* bare = world.create("Bare");
    bare->addComponent<SpriteChanger>()->ChangeSprite();
    EXPECT_EQ(bare->getComponent<eng::SpriteRenderer>(), nullptr);
}
