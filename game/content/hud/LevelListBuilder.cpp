// The level list: one cell per row of the level table in a recycling grid of five, so only the
// cells in view exist whatever the table's length.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiBuild.h"
#include "game/content/hud/HudMenus.h"
#include "game/content/hud/HudParts.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/hud/ListRows.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/ScrollIndexCallback3.h"

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vec2;
namespace ui = eng::ui;

namespace hud {
namespace {

constexpr const char* kTitle = "lists.levels_title";
constexpr float kCell = 150, kSpacing = 22;
constexpr int kColumns = 5;

// One level's cell: the number, the best stars on their empty slots, the lock badge in the
// corner, and the box of stars towards the next group where the stars would be.
GameObject* levelCellTemplate(GameObject* parent) {
    ui::Button* cell =
        ui::makeButton(parent, "LevelCell", "ui/lists/level_cell", {}, {kCell, kCell});
    // The light tile takes the button's tint: blue while the level is open, an opaque slate
    // while it is locked.
    cell->normalColor = Color::rgb(0x4C9BFF);
    cell->pressedColor = Color::rgb(0x3578D6);
    cell->disabledColor = Color::rgb(0x8C96A3);
    GameObject* c = &cell->gameObject();
    ScrollIndexCallback3* s = c->addComponent<ScrollIndexCallback3>();
    s->type = "levelPanel";

    ui::Label* number = text(c, "Text", "", 64, {0, 16}, {140, 84}, Color::white());
    number->shadow = true;
    s->text = number;

    ui::RectTransform* stars = ui::makeElement(c, "Stars", {0, -44}, {130, 44});
    s->starsParent = &stars->gameObject();
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-40.0f + 40.0f * static_cast<float>(i), i == 1 ? 4.0f : 0.0f};
        ui::makeImage(&stars->gameObject(), "Slot", "ui/icons/star_empty", at, {38, 38});
    }
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-40.0f + 40.0f * static_cast<float>(i), i == 1 ? 4.0f : 0.0f};
        ui::Image* star = ui::makeImage(&stars->gameObject(), "Star" + std::to_string(i),
                                        "ui/icons/star_full", at, {40, 40});
        s->starsTransform.push_back(&star->gameObject());
    }

    ui::Image* lock = ui::makeImage(c, "Lock", "ui/icons/lock", {50, 50}, {56, 56});
    s->lockTransform = &lock->gameObject();

    ui::Image* box = ui::makeImage(c, "StarBox", "ui/panels/badge", {0, -46}, {128, 44});
    box->color = Color{0.1f, 0.12f, 0.16f, 0.78f};
    ui::makeImage(&box->gameObject(), "Star", "ui/icons/star_full", {-44, 1}, {32, 32});
    ui::Label* need =
        text(&box->gameObject(), "LockLevelStar", "", 32, {14, 0}, {90, 40}, style::kGold);
    s->lockLevelStar = need;
    box->gameObject().setActive(false);
    return c;
}

}  // namespace

void buildLevelList(GameObject* canvas, GameCanvasControl& gcc) {
    ui::RectTransform* panel = slidingPanel(canvas, "LevelList", "LevelPanel", kTitle);
    GameObject* p = &panel->gameObject();
    gcc.LevelPanel = panel;
    ui::Button* close = closeButton(p, kClose);
    close->onClick.add([g = Ref<GameCanvasControl>(&gcc)] {
        if (g) g->OnLevelClosePressed();
    });

    ui::ScrollView* view =
        ui::makeScrollView(p, "LevelVerticalScroll", {0, -30}, {900, 880}, false);
    GameObject* v = &view->gameObject();
    GameObject* cell = levelCellTemplate(v);
    cell->makeTemplate();
    ui::RecyclingList* list = v->addComponent<ui::RecyclingList>();
    list->cellTemplate = cell;
    list->cellsPerLine = kColumns;
    list->spacing = kSpacing;
    list->paddingStart = 24;
    list->paddingEnd = 24;
    v->addComponent<ListRows>()->table = ListRows::Table::Levels;
}

}  // namespace hud
