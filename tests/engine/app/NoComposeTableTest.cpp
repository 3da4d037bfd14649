// Xlib's compose table left unread while video opens: an empty one while the guard lives, and
// afterwards the environment exactly as the game was given it (children see no trace of it).
#include "engine/app/NoComposeTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace eng {
namespace {

std::optional<std::string> composeFile() {
    const char* v = std::getenv("XCOMPOSEFILE");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(NoComposeTable, AnEmptyTableStandsInWhileItLivesUnlessTheUserChoseOneAndNothingStaysAfter) {
    struct Case {
        const char* given;   // XCOMPOSEFILE before, or none
        const char* during;  // while the guard lives
    };
    const Case cases[] = {
        {nullptr, "/dev/null"},
        {"/home/player/.XCompose", "/home/player/.XCompose"},
    };
    const std::optional<std::string> outside = composeFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given ? c.given : "not set");
        if (c.given)
            setenv("XCOMPOSEFILE", c.given, 1);
        else
            unsetenv("XCOMPOSEFILE");
        {
            NoComposeTable guard;
            EXPECT_EQ(composeFile(), std::optional<std::string>(c.during));
        }
        EXPECT_EQ(composeFile(),
                  c.given ? std::optional<std::string>(c.given) : std::optional<std::string>());
    }
    if (outside)
        setenv("XCOMPOSEFILE", outside->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace eng
