// A check of a laid-out screen, for any screen of the game and any language: the texts and the
// buttons that show right now (active, not faded out, not scaled to nothing), and what is wrong
// with them: two that intersect (a text on its own button, or anything inside another element's
// tree, is not counted), or a text that does not fit its box even at its smallest size.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {
class GameObject;
class World;
namespace ui {
class Label;
}
}  // namespace eng

namespace test {

// The window sizes every screen is checked at: small, common and large phones (whose scales
// round text differently), a tall phone, and a desktop window on its side.
struct ScreenSize {
    const char* name;
    eng::Vec2 pixels;
};
inline constexpr ScreenSize kScreenSizes[] = {
    {"540x960", {540, 960}},     {"720x1280", {720, 1280}}, {"1080x1920", {1080, 1920}},
    {"1080x2400", {1080, 2400}}, {"1280x720", {1280, 720}},
};

struct ScreenBox {
    std::string path;     // "GameCanvas/TopPanel/..."
    eng::ui::UiRect box;  // canvas units: a button's rectangle, a text's drawn block
    bool text = false;
    const eng::GameObject* object = nullptr;
};

// The visible texts and buttons of the world's screen layer, laid out now; with `under`, only
// those in that object's tree (a window over a screen it hides).
std::vector<ScreenBox> visibleScreenBoxes(eng::World& world,
                                          const eng::GameObject* under = nullptr);
// A label's text laid out as the window draws it (at its whole-pixel font size, wrapped at its
// rectangle's width in pixels), in canvas units, and the height of one of its lines: the canvas
// measure can keep a text on one line that the window's pixels break in two.
struct DrawnText {
    eng::Vec2 size;
    float lineHeight = 0;
    int lines() const;
};
DrawnText drawnText(const eng::ui::Label& label, const eng::ui::UiRect& rect, float pixelsPerUnit);

// One line per problem; empty when the screen is clean.
std::vector<std::string> screenLayoutProblems(eng::World& world,
                                              const eng::GameObject* under = nullptr);

}  // namespace test
