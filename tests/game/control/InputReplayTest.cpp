// Replayed touches: the line format, the errors that stop a run, and the frame each event lands.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "game/control/InputReplay.h"

namespace {

TEST(InputReplay, ReadsDownsUpsPositionsCommentsAndBlankLines) {
    InputReplay r;
    std::string error;
    ASSERT_TRUE(
        r.parse("# hold from the start\n0 down\n\n2.5 up\r\n3 down 100 1800\n  4\tup\n", error))
        << error;
    const auto& e = r.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_TRUE(e[0].down);
    EXPECT_TRUE(e[0].atCentre);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_FALSE(e[1].down);
    EXPECT_DOUBLE_EQ(e[1].seconds, 2.5);
    EXPECT_FALSE(e[2].atCentre);
    EXPECT_FLOAT_EQ(e[2].canvas.x, 100);
    EXPECT_FLOAT_EQ(e[2].canvas.y, 1800);
    EXPECT_EQ(e[3].line, 6);
}

TEST(InputReplay, MalformedLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"0 down\nabc down\n", "line 2:"}, {"-1 down\n", "line 1:"},
        {"0 press\n", "line 1:"},          {"0\n", "line 1:"},
        {"0 down 10\n", "line 1:"},        {"0 down 10 x\n", "line 1:"},
        {"0 down 1 2 3\n", "line 1:"},     {"0 up 5 5\n", "line 1:"},
        {"1 down\n\n0.5 up\n", "line 3:"},  // time going backwards
        {"nan down\n", "line 1:"},         {"0 DOWN\n", "line 1:"},
    };
    for (const Case& c : cases) {
        InputReplay r;
        std::string error;
        EXPECT_FALSE(r.parse(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(r.events().empty()) << c.text;
    }
}

TEST(InputReplay, AFileThatCannotBeHadWholeIsAnError) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"/nonexistent/touches.txt", "No such file"},
        {"/tmp", "is a folder"},
        {"/dev/zero", "not a plain file"},
    };
    for (const Case& c : cases) {
        InputReplay r;
        std::string error;
        EXPECT_FALSE(r.load(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(InputReplay, AnOverlongLineIsRefusedAndQuotedOnlyInPart) {
    InputReplay r;
    std::string error;
    const std::string text = "0 down\n1 " + std::string(10'000'000, 'x') + "\n";
    EXPECT_FALSE(r.parse(text, error));
    EXPECT_NE(error.find("line 2: longer than"), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u);
    // A bad line of ordinary length is quoted short too.
    EXPECT_FALSE(r.parse("0 sideways " + std::string(150, 'y'), error));
    EXPECT_LT(error.size(), 200u) << error;
}

TEST(InputReplay, EventsReachInputOnceTheirTimeHasCome) {
    eng::Input::reset();
    eng::Input::setScreenSize({540, 960});
    InputReplay r;
    std::string error;
    ASSERT_TRUE(r.parse("0.5 down\n1 up\n1 down 1080 0\n", error)) << error;

    r.feed(0.4);
    EXPECT_FALSE(eng::Input::anyPointerHeld());
    r.feed(0.5);
    EXPECT_TRUE(eng::Input::anyPointerHeld());
    EXPECT_FLOAT_EQ(eng::Input::lastPointer().x, 270);  // the centre of the window
    EXPECT_FLOAT_EQ(eng::Input::lastPointer().y, 480);
    eng::Input::endFrame();
    r.feed(1.0);  // the up and the next down land in the same frame
    EXPECT_TRUE(r.finished());
    EXPECT_TRUE(eng::Input::anyPointerHeld());
    // Canvas (1080, 0) is the window's bottom-right corner; pixels have y down.
    EXPECT_FLOAT_EQ(eng::Input::lastPointer().x, 540);
    EXPECT_FLOAT_EQ(eng::Input::lastPointer().y, 960);
    eng::Input::reset();
}

TEST(InputReplay, CanvasPointsFollowTheWindowsFitting) {
    // A tall phone: the 1080-wide canvas fills the width; y counts from the bottom edge.
    const eng::Vec2 p = InputReplay::canvasToPixel({540, 0}, {1080, 2400});
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 2400);
}

}  // namespace
