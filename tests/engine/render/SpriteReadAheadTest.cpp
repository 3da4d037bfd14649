// The pictures a scene names are read in the frames after it is built, within a fixed number of
// frames however slow the machine is, and not all in the first one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAsset.h"
#include "tests/engine/store/TempDir.h"

namespace {

using eng::Sprite;

class SpriteReadAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "sprites" / "ahead");
        eng::Assets::setRoot(dir.path());
        // The waiting list is shared by the whole process, so leftovers would take part of each
        // frame's share and upset the counts below.
        Sprite::readPending(1.0);  // whatever other tests left waiting
    }
    // The directory is removed with the fixture, so the root must not go on pointing at it.
    void TearDown() override { eng::Assets::setRoot({}); }

    // `n` pictures on disk, known by name and not read yet.
    std::vector<Sprite> named(int n) {
        // Each file is written before its name is loaded. The width grows with the index, so a
        // test can tell from the size that the right file was read.
        std::vector<Sprite> out;
        for (int i = 0; i < n; ++i) {
            const std::string name = "ahead/p" + std::to_string(i);
            std::ofstream(dir / ("sprites/" + name + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 10 + i
                << "\" height=\"20\"><rect width=\"10\" height=\"20\"/></svg>";
            out.push_back(Sprite::load(name));
        }
        return out;
    }
    static int readCount(const std::vector<Sprite>& sprites) {
        int n = 0;
        // Looks at the flag on the asset itself, so that counting does not depend on asking a
        // sprite for its contents.
        for (const Sprite& s : sprites) n += s.asset()->loaded ? 1 : 0;
        return n;
    }

    TempDir dir;
};

TEST_F(SpriteReadAhead, WithNoTimeToSpareEveryPictureIsStillReadWithinTheReadAheadFrames) {
    const std::vector<Sprite> sprites = named(95);
    Sprite::readPending(0.0);
    EXPECT_GT(readCount(sprites), 0) << "a frame reads its share even with no time left";
    EXPECT_LT(readCount(sprites), 95) << "the reading is spread over frames";
    // Starts at 1 because the call above was the first frame; together they make exactly
    // kReadAheadFrames calls.
    for (size_t frame = 1; frame < Sprite::kReadAheadFrames; ++frame) Sprite::readPending(0.0);
    EXPECT_EQ(readCount(sprites), 95);
    EXPECT_TRUE(sprites[94].valid());
    // Picture 94 was written with a width of 10 + 94 = 104.
    EXPECT_FLOAT_EQ(sprites[94].pixelSize().x, 104.0f);
}

TEST_F(SpriteReadAhead, NamesAddedWhileReadingAreReadWithinTheFramesAfterThem) {
    const std::vector<Sprite> first = named(40);
    // Puts the reading partway through its run, so the next names arrive while it is under way
    // rather than at a fresh start.
    for (int frame = 0; frame < 10; ++frame) Sprite::readPending(0.0);
    std::vector<Sprite> more;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "ahead/q" + std::to_string(i);
        std::ofstream(dir / ("sprites/" + name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>";
        more.push_back(Sprite::load(name));
    }
    // Starts at 0, unlike the loop in the test before: the names just added get the full number of
    // frames, counted from their arrival.
    for (size_t frame = 0; frame < Sprite::kReadAheadFrames; ++frame) Sprite::readPending(0.0);
    EXPECT_EQ(readCount(first), 40);
    EXPECT_EQ(readCount(more), 60);
}

TEST_F(SpriteReadAhead, AFrameWithTimeToSpareReadsOnPastItsShare) {
    const std::vector<Sprite> sprites = named(60);
    // A single call with ample time must read all 60, so the share per frame is a minimum and not
    // a limit.
    Sprite::readPending(10.0);
    EXPECT_EQ(readCount(sprites), 60);
}

}  // namespace
