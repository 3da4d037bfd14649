// What the tests that play the game in a real window share: where an element stands in window
// pixels, a pointer gesture spread over frames, and a fixture that skips without a display and
// keeps the pictures of a failed run (or of every run, with CURBSIDE_KEEP_PICTURES=1).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace test {

// The centre of a laid-out element in window pixels, through its canvas.
eng::Vec2 pixelOf(eng::GameObject& element);

// Whether CURBSIDE_KEEP_PICTURES=1 asks to keep the pictures of passing runs too.
bool keepPictures();

// A pointer gesture played one step per frame: a click (down on one frame, up on the next) or a
// drag from one point to another over `frames` frames, ending with the pointer up.
class PointerScript {
  public:
    void click(eng::Vec2 at) { drag(at, at, 1); }
    void drag(eng::Vec2 from, eng::Vec2 to, int frames);
    bool busy() const { return frame_ >= 0; }
    // Sends this frame's part of the gesture to the input.
    void step();

  private:
    eng::Vec2 from_, to_;
    int frame_ = -1, frames_ = 0;
};

// A fixture for real-window tests: skips unless the run has a display for them; names the
// pictures of one area in the temporary folder, unique to this run.
class RealWindowTest : public ::testing::Test {
  protected:
    explicit RealWindowTest(std::string area) : area_(std::move(area)) {}
    void SetUp() override;
    std::filesystem::path picture(const std::string& name) const;
    // Removes a picture once the test has passed, unless asked to keep it.
    void done(const std::filesystem::path& file) const;

  private:
    std::string area_;
};

}  // namespace test
