// Easing curves: endpoints, known midpoints and every spelling of every name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/tween/Ease.h"

namespace {
using eng::Ease;

// Checks the easing curves by value and by name, walking the enum from zero up to InOutBounce. The
// count is taken from that enumerator, so the loops visit a new curve only if it is placed before
// InOutBounce. Each value test evaluates a curve at chosen times, while the name test turns the
// engine's own name into several spellings and expects each to parse back to the same curve.
constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(eng::easeName(e)));
        EXPECT_NEAR(eng::evaluateEase(e, 0), 0, 1e-5);
        EXPECT_NEAR(eng::evaluateEase(e, 1), 1, 1e-5);
        EXPECT_NEAR(eng::evaluateEase(e, -0.5f), 0, 1e-5);  // outside [0, 1]: clamped
        EXPECT_NEAR(eng::evaluateEase(e, 1.5f), 1, 1e-5);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease e;
        float t, v;
    };
    // An Out curve is its In partner turned round, out(t) = 1 - in(1 - t): InCubic gives 0.5^3 =
    // 0.125 at the middle, so OutCubic gives 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // Back curves overshoot by the classic 10 %.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eng::evaluateEase(c.e, c.t), c.v, 1e-5) << eng::easeName(c.e) << " at " << c.t;
    // Starts at the curve's end value, then takes the minimum over 101 samples. The tolerance
    // leaves room for a lowest point that falls between two samples.
    float lowest = 1;
    for (int i = 0; i <= 100; ++i)
        lowest = std::min(lowest, eng::evaluateEase(Ease::InBack, i / 100.0f));
    EXPECT_NEAR(lowest, -0.1f, 2e-3);
}

// "InOutBack" -> "back-in-out", "OutQuad" -> "quad-out": the spelling the game's content uses.
std::string dashed(std::string_view name) {
    std::string dir, curve;
    // InOut has to be tried before In, which is also a prefix of it: otherwise InOutBack would
    // split into In and OutBack and come out as "outback-in".
    for (std::string_view d : {"InOut", "In", "Out"})
        if (name.substr(0, d.size()) == d) {
            dir = std::string(d);
            curve = std::string(name.substr(d.size()));
            break;
        }
    // A name without a direction, such as Linear, goes back unchanged, capital included.
    if (dir.empty()) return std::string(name);
    std::string out;
    for (char ch : curve) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    out += '-';
    for (size_t i = 0; i < dir.size(); ++i) {
        // Splits InOut into "in-out". The first letter is skipped because the hyphen after the
        // curve is already there.
        if (i > 0 && std::isupper(static_cast<unsigned char>(dir[i]))) out += '-';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(dir[i])));
    }
    return out;
}

TEST(Ease, EveryNameParsesInEverySpelling) {
    for (int i = 0; i < kCount; ++i) {
        Ease e = static_cast<Ease>(i);
        std::string name(eng::easeName(e));
        std::string lower;
        for (char ch : name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string camel = name;
        camel[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(camel[0])));
        // For InOutBack these are InOutBack, inoutback, inOutBack, easeInOutBack and back-in-out.
        for (const std::string& spelling : {name, lower, camel, "ease" + name, dashed(name)}) {
            auto parsed = eng::easeFromName(spelling);
            // Has to stop the test on failure, since the next line dereferences the optional.
            ASSERT_TRUE(parsed) << spelling;
            EXPECT_EQ(*parsed, e) << spelling;
        }
    }
    EXPECT_EQ(eng::easeFromName("back-out"), Ease::OutBack);
    EXPECT_EQ(eng::easeFromName("back-in"), Ease::InBack);
    EXPECT_EQ(eng::easeFromName("linear"), Ease::Linear);
    for (const char* bad : {"", "ease", "wobble", "in", "out-back-in", "quadratic"})
        EXPECT_FALSE(eng::easeFromName(bad)) << bad;
}

}  // namespace
