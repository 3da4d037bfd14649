// The task and achievement panel: two tabs over two recycling lists of reward cells (the task
// list also holds the daily draw), and the links the cells use to reach the HUD and the garage.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiBuild.h"
#include "game/content/hud/HudListLinks.h"
#include "game/content/hud/HudMenus.h"
#include "game/content/hud/HudParts.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/hud/ListRows.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/menus/ScrollIndexCallback3.h"
#include "game/ui/menus/TaskAchieveControl.h"
#include "game/ui/text/LocalizedText.h"

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vec2;
namespace ui = eng::ui;

namespace hud {
namespace {

// String keys of the panel's own texts.
struct Texts {
    const char* title = "lists.title";
    const char* tasksTab = "lists.tab_tasks";
    const char* achievementsTab = "lists.tab_achievements";
};
constexpr Texts kTexts;

// Positions inside the cell are measured from its centre, so x runs from -430 to 430. The badge
// reaches left to -348 - 62 = -410 and the claim button right to 298 + 115 = 413, so a narrower
// cell would need both moved.
constexpr Vec2 kCellSize{860, 176};
constexpr Color kRewardGrey = Color::rgb(0xEEF1F4);

// One reward cell: the kind's badge, the text over its progress bar, and the claim button
// carrying the coin and the amount (or the draw's gift), with the done mark in its place.
GameObject* rewardCellTemplate(GameObject* parent, const char* type, bool tasks) {
    ui::Image* cell = ui::makeImage(parent, "RewardCell", "ui/panels/cell", {}, kCellSize);
    GameObject* c = &cell->gameObject();
    ScrollIndexCallback3* s = c->addComponent<ScrollIndexCallback3>();
    // Keeps the two kinds of cell apart: the same component serves both lists, and each clone
    // carries the type of the template it came from.
    s->type = type;
    // The pictures have no key but their position. For tasks there are eight, with the draw at
    // index 1 and the video at index 7; for achievements there are seven, so inserting one shifts
    // every picture after it.
    if (tasks)
        s->spritesContent = {"ui/lists/kind_pass", "ui/lists/kind_draw", "ui/lists/kind_pass",
                             "ui/lists/kind_pass", "ui/lists/kind_pass", "ui/lists/kind_pass",
                             "ui/lists/kind_pass", "ui/lists/kind_video"};
    else
        s->spritesContent = {"ui/lists/kind_star",      "ui/lists/kind_car",
                             "ui/lists/kind_fire",      "ui/lists/kind_medical",
                             "ui/lists/kind_transport", "ui/lists/kind_passenger",
                             "ui/lists/kind_police"};
    // This pair and the two below share one order: index 0 is the grey look, index 1 the coloured
    // one. Swapping a single pair would mix the two looks on one button.
    s->spritesButton = {"ui/buttons/pill_grey", "ui/buttons/pill_green"};
    s->spritesCoin = {"ui/lists/coin_grey", "ui/icons/cash"};
    s->colorCoinText = {kRewardGrey, Color::white()};

    ui::Image* kind = ui::makeImage(c, "ImageContent", "", {-348, 0}, {124, 124});
    s->imageContent = kind;

    // Long texts (English ones above all) take a second line before they shrink.
    ui::Label* what = text(c, "TextContent", "", 36, {-44, 32}, {440, 76});
    what->alignment = ui::TextAlign::MiddleLeft;
    what->wrap = true;
    s->textContent = what;
    ui::makeImage(c, "ProgressBack", "ui/progress/bar_bg", {-40, -44}, {440, 40});
    // The fill is 12 smaller than its back both ways, which leaves 6 at each end. It sits 2
    // higher, so 4 of the back shows above it and 8 below.
    ui::Image* fill =
        ui::makeImage(c, "ImageProgress", "ui/progress/bar_fill", {-40, -42}, {428, 28});
    // A filled image is cut off at its fill amount instead of being squeezed, so the bar grows
    // from the left and its rounded picture keeps its shape.
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = ui::FillOrigin::Left;
    s->imageProgress = fill;

    ui::Button* claim =
        ui::makeButton(c, "ImageButton", "ui/buttons/pill_grey", {298, 0}, {230, 96});
    // Its two styles are its own pictures: no grey veil over the grey style.
    claim->disabledColor = Color::white();
    GameObject* b = &claim->gameObject();
    s->imageButton = claim->gameObject().getComponent<ui::Image>();
    // From the left, the plus covers -98 to -70, the coin -72 to -16 and the amount's box -22 to
    // 98, all within the button's half width of 115.
    ui::Image* plus = ui::makeImage(b, "BtnImage", "ui/icons/plus", {-84, 6}, {28, 28});
    s->btnImage = plus;
    ui::Image* coin = ui::makeImage(b, "ImageCoin", "ui/icons/cash", {-44, 6}, {56, 56});
    s->imageCoin = coin;
    ui::Label* amount = text(b, "TextCoin", "", 46, {38, 6}, {120, 60}, Color::white());
    amount->alignment = ui::TextAlign::MiddleLeft;
    amount->shadow = true;
    s->textCoin = amount;
    // The gift stands in the middle of the button, over the coin and the amount, so it starts
    // hidden and the two contents must not show together.
    ui::Image* gift = ui::makeImage(b, "LuckDraw", "ui/icons/gift", {0, 6}, {70, 70});
    s->spritesLuckDraw = &gift->gameObject();
    gift->gameObject().setActive(false);

    ui::Image* done = ui::makeImage(c, "ImageFinish", "ui/lists/done", {298, 0}, {130, 130});
    // The mark shares the claim button's centre and is drawn at 130 * 0.8 = 104. It starts hidden
    // because the two take turns in that place.
    done->gameObject().transform().setLocalScale(0.8f);
    done->gameObject().setActive(false);
    s->imageFinish = done;
    return c;
}

// Makes one tab's scrolling list and returns the object that carries it, which the caller can show
// or hide as a whole. The flag picks the badge pictures, while the table says which rows are
// listed.
GameObject* rewardList(GameObject* panel, const char* name, const char* type, bool tasks,
                       ListRows::Table table) {
    // The view spans y from 316 down to -500. The tabs end at 396 - 56 = 340, so 24 stays free
    // between them and the first row.
    ui::ScrollView* view = ui::makeScrollView(panel, name, {0, -92}, {900, 816}, false);
    GameObject* v = &view->gameObject();
    GameObject* cell = rewardCellTemplate(v, type, tasks);
    cell->makeTemplate();
    ui::RecyclingList* list = v->addComponent<ui::RecyclingList>();
    list->cellTemplate = cell;
    // With these gaps four whole rows fit at the top of the list: 16 + 4 * 176 + 3 * 18 = 774 of
    // the view's 816. The fifth starts at 792 and shows its edge, a hint that the list scrolls.
    list->spacing = 18;
    list->paddingStart = 16;
    list->paddingEnd = 24;
    v->addComponent<ListRows>()->table = table;
    return v;
}

}  // namespace

void buildTaskPanel(GameObject* canvas, GameCanvasControl& gcc) {
    canvas->addComponent<HudListLinks>();
    ui::RectTransform* panel =
        slidingPanel(canvas, "TaskAchieve", "TaskAchievePanel", kTexts.title);
    GameObject* p = &panel->gameObject();
    // The parent made by slidingPanel is used unchecked from here on, so the panel must have one.
    // The tab control goes on it and not on the panel.
    GameObject* backdrop = p->parent();
    gcc.TaskAchievePanel = panel;
    ui::Button* close = closeButton(p, kClose);
    close->onClick.add([g = Ref<GameCanvasControl>(&gcc)] {
        if (g) g->OnTaskAchieveClosePressed();
    });

    TaskAchieveControl* tac = backdrop->addComponent<TaskAchieveControl>();
    // Index 0 is the look of a tab at rest and index 1 that of the open one, in the colours below
    // too.
    tac->spritesTag = {"ui/panels/tab_off", "ui/panels/tab_on"};
    tac->colorsTag = {Color::rgb(0x5B6470), Color::white()};
    const char* labels[] = {kTexts.tasksTab, kTexts.achievementsTab};
    Ref<TaskAchieveControl> self(tac);
    for (int i = 0; i < 2; ++i) {
        ui::Button* tab = ui::makeButton(p, i == 0 ? "TaskTab" : "AchieveTab", "ui/panels/tab_off",
                                         {i == 0 ? -218.0f : 218.0f, 396}, {420, 112});
        ui::Label* l = text(&tab->gameObject(), "Text", "", 46, {0, 4}, {400, 90});
        localize(l, labels[i]);
        l->color = tac->colorsTag[0];
        // Pushed in loop order, so entry 0 is the task tab and entry 1 the achievement tab, the
        // same order as the labels.
        tac->imgsTag.push_back(tab->gameObject().getComponent<ui::Image>());
        if (i == 0)
            tab->onClick.add([self] {
                if (self) self->ShowTaskPanel();
            });
        else
            tab->onClick.add([self] {
                // The achievement list is shown first and then refreshed; the task tab above only
                // shows its list.
                if (!self) return;
                self->ShowAchievePanel();
                self->RefreshAchievePanel();
            });
    }
    tac->taskPanel = rewardList(p, "TaskVerticalScroll", "taskPanel", true, ListRows::Table::Tasks);
    tac->achievePanel = rewardList(p, "AchieveVerticalScroll", "achievePanel", false,
                                   ListRows::Table::Achievements);
    // Both lists fill the same rectangle, so just one may be active. The panel starts with the
    // tasks.
    tac->achievePanel->setActive(false);
}

}  // namespace hud
