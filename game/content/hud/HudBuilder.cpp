#include "game/content/hud/HudBuilder.h"

#include <string>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/UiBuild.h"
#include "game/content/garage/GarageBuilder.h"
#include "game/content/hud/AlphaLink.h"
#include "game/content/hud/HudMenus.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/hud/LocalizedLabel.h"
#include "game/content/hud/PausePanel.h"
#include "game/content/hud/StarMeter.h"
#include "game/content/hud/VIPGiftPanel.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/CashDisplay.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/LevelTime.h"
#include "game/ui/level/ProgresBarControl.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/SettingsPanelControl.h"

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vec2;
namespace ui = eng::ui;

namespace hud {
namespace {

constexpr float kTopBarHeight = 260;

// The city's name is the text "city.<index>.name", its last destination "monument.<index>".
struct CityLook {
    const char* picture;
    uint32_t ink;    // city name and level line on the panel
    uint32_t badge;  // the badge under the city name during play
};

// Pictures and colours of the ten cities, by city index.
constexpr CityLook kCities[GameCanvasControl::kCities] = {
    {"ui/city/city00_newyork", 0x1E3A5F, 0x2F6FB5},
    {"ui/city/city01_london", 0x7B1E1E, 0xB03A3A},
    {"ui/city/city02_egypt", 0x8A5A1C, 0xD9822B},
    {"ui/city/city03_italy", 0x2E7D32, 0x43A047},
    {"ui/city/city04_paris", 0x1A237E, 0x5C6BC0},
    {"ui/city/city05_sydney", 0x0B5C7A, 0x1EA7D6},
    {"ui/city/city06_moscow", 0x8B1E1E, 0xC62828},
    {"ui/city/city07_india", 0x7B1FA2, 0xE0569B},
    {"ui/city/city08_sanfrancisco", 0xB03A2E, 0xE8703A},
    {"ui/city/city09_brazil", 0x1B5E20, 0x26B5A0},
};

// What waiting passengers ask for on the pick-up panel: the texts "hud.request.<n>".
constexpr size_t kRequests = 5;

// A picture that lets presses through to the touch area: only buttons take them on the HUD.
ui::Image* picture(GameObject* parent, std::string name, std::string sprite, Vec2 pos, Vec2 size,
                   Vec2 anchor = ui::kCentre) {
    ui::Image* img = ui::makeImage(parent, std::move(name), std::move(sprite), pos, size, anchor);
    img->raycastTarget = false;
    return img;
}

ui::Label* text(GameObject* parent, std::string name, std::string s, float size, Vec2 pos, Vec2 box,
                Vec2 anchor = ui::kCentre, Color color = style::kInk, bool bold = true) {
    ui::Label* l = ui::makeLabel(parent, std::move(name), std::move(s), size, pos, box, anchor);
    l->bold = bold;
    l->color = color;
    return l;
}

void buildCityPanel(GameObject* canvas, GameCanvasControl& gcc) {
    ui::RectTransform* panel = ui::makeStretched(canvas, "CityPanel");
    GameObject* p = &panel->gameObject();
    ui::Image* city0 = picture(p, "CityNameImage", kCities[0].picture, {0, 420}, {768, 480});
    city0->preserveAspect = true;
    gcc.CityNameImage = city0;
    ui::Label* city = text(p, "CityNameText", "", 110, {0, 110}, {1040, 140});
    city->outline = true;
    city->outlineColor = Color{1, 1, 1, 0.95f};
    city->outlineWidth = 6;
    gcc.CityNameText = city;
    ui::Label* level = text(p, "CurrentLevelText", "LEVEL 1", 76, {0, 0}, {900, 100});
    level->outline = true;
    level->outlineColor = Color{1, 1, 1, 0.95f};
    level->outlineWidth = 5;
    gcc.CurrentLevelText = level;
    ui::Label* next =
        text(p, "CompletionText", "", 44, {0, -84}, {1000, 64}, ui::kCentre, style::kInk, false);
    next->outline = true;
    next->outlineColor = Color{1, 1, 1, 0.9f};
    next->outlineWidth = 4;
    gcc.CompletionText = next;
}

// The clock with its star meter, hidden above the top edge until the level starts. The clock's
// bars are the meter's three lengths: the first star's share (the last 20 % of the time) on the
// left, then the second's (10 %), then the third's (70 %); it drains from the right.
LevelTime* buildClock(GameObject* bar) {
    ui::Image* box =
        picture(bar, "LevelTime", "ui/panels/panel_dark", {180, 160}, {300, 170}, style::kTopLeft);
    box->color = Color{1, 1, 1, 0.9f};
    GameObject* o = &box->gameObject();
    LevelTime* lt = o->addComponent<LevelTime>();
    lt->textTime = text(o, "Time", "0:00", 72, {0, 34}, {280, 80}, ui::kCentre, Color::white());

    constexpr float kMeterWidth = 240, kMeterHeight = 14, kMeterY = -66;
    constexpr float kShares[3] = {0.2f, 0.1f, 0.7f};
    ui::Image* track = picture(o, "StarTrack", "ui/panels/overlay", {0, kMeterY},
                               {kMeterWidth + 6, kMeterHeight + 6});
    track->color = Color{0, 0, 0, 0.45f};
    auto* meter = o->addComponent<StarMeter>();
    meter->clock = lt;
    float left = -kMeterWidth * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const float w = kMeterWidth * kShares[i];
        ui::Image* seg = picture(o, "StarBar" + std::to_string(i), "ui/panels/overlay",
                                 {left + w * 0.5f, kMeterY}, {w, kMeterHeight});
        seg->color = Color::rgb(0xFFC53D);
        seg->type = ui::ImageType::Filled;
        seg->fillMethod = ui::FillMethod::Horizontal;
        seg->fillOrigin = ui::FillOrigin::Left;
        lt->stars[static_cast<size_t>(i)] = seg;
        left += w;
        // The mark where this star is lost, and the star itself in a row above the meter.
        if (i < 2)
            picture(o, "StarMark" + std::to_string(i), "ui/panels/overlay", {left, kMeterY},
                    {3, kMeterHeight + 10});
        const Vec2 at{-64.0f + 64.0f * static_cast<float>(i), -26};
        picture(o, "StarBack" + std::to_string(i), "ui/icons/star_empty", at, {54, 54});
        meter->lit[static_cast<size_t>(i)] =
            picture(o, "StarLit" + std::to_string(i), "ui/icons/star_full", at, {54, 54});
    }
    return lt;
}

// The passenger bar: five slots between the current and the next level's number panels.
ProgresBarControl* buildProgressBar(GameObject* bar, GameCanvasControl& gcc) {
    ui::RectTransform* holder =
        ui::makeElement(bar, "ProgressPanel", {0, -92}, {560, 130}, style::kTop);
    GameObject* h = &holder->gameObject();
    ui::Image* track = picture(h, "ProgressBar", "ui/progress/bar_bg", {0, -30}, {400, 64});
    track->color = Color{1, 1, 1, 0};  // fades in when the level starts
    GameObject* t = &track->gameObject();
    ProgresBarControl* pbc = t->addComponent<ProgresBarControl>();
    pbc->ProgressPanel = holder;
    pbc->idleColor = Color::rgb(0xFFC53D);
    pbc->PickUpColor = Color::rgb(0xFFC53D);
    pbc->DropColor = Color::rgb(0x2ECC71);
    for (int i = 0; i < 5; ++i) {
        ui::Image* slot = picture(t, "Slot" + std::to_string(i), "ui/progress/slot_empty",
                                  {-124.0f + 62.0f * static_cast<float>(i), 0}, {54, 54});
        GameObject* s = &slot->gameObject();
        picture(s, "PickUp", "ui/progress/slot_pickup", {0, 0}, {54, 54})
            ->gameObject()
            .setActive(false);
        picture(s, "Drop", "ui/progress/slot_drop", {0, 0}, {54, 54})
            ->gameObject()
            .setActive(false);
        s->setActive(false);
    }
    for (int k = 0; k < 2; ++k) {
        ui::Image* np =
            picture(h, k == 0 ? "NumberPanel1" : "NumberPanel2", "ui/progress/number_panel",
                    {k == 0 ? -140.0f : 140.0f, -30}, {110, 110});
        ui::Label* n = text(&np->gameObject(), "Number", k == 0 ? "1" : "2", 54, {0, 2}, {110, 80},
                            ui::kCentre, Color::white());
        n->outline = true;
        (k == 0 ? pbc->NumberPanel1 : pbc->NumberPanel2) = np;
        (k == 0 ? gcc.currentLevelText : gcc.nexLevelText) = n;
    }
    return pbc;
}

// The bar is opaque and holds the city badge: the world scrolls under it, never through it.
void buildTopBar(GameObject* canvas, GameCanvasControl& gcc) {
    ui::Image* top = picture(canvas, "TopPanel", "", {0, 0}, {0, kTopBarHeight}, style::kTop);
    top->rectTransform()->setAnchors({0, 1}, {1, 1});
    top->rectTransform()->pivot = {0.5f, 1};
    top->color = style::kTopBar;
    // A soft edge under the bar.
    ui::Image* edge = picture(&top->gameObject(), "Edge", "", {0, 0}, {0, 10}, style::kBottom);
    edge->rectTransform()->setAnchors({0, 0}, {1, 0});
    edge->rectTransform()->pivot = {0.5f, 1};
    edge->color = Color{0, 0, 0, 0.18f};
    gcc.TopPanel = top->rectTransform();
    GameObject* t = &top->gameObject();
    // First child: the bar's contents, shrunk a little on tall screens.
    ui::RectTransform* content = ui::makeStretched(t, "TopBarContent");
    GameObject* c = &content->gameObject();
    ui::Image* cash =
        picture(c, "Cash", "ui/panels/badge", {-150, -100}, {260, 96}, style::kTopRight);
    cash->color = Color{0.1f, 0.12f, 0.16f, 0.55f};
    picture(&cash->gameObject(), "CashIcon", "ui/icons/cash", {-88, 0}, {84, 84});
    ui::Label* amount = text(&cash->gameObject(), "CashAmountText",
                             std::to_string(eng::store().getInt(StoreKey::Cash)), 56, {30, 0},
                             {170, 80}, ui::kCentre, Color::rgb(0xFFE082));
    amount->alignment = ui::TextAlign::MiddleRight;
    amount->gameObject().addComponent<CashDisplay>()->cashText = amount;
    gcc.CashAmountText = amount;
    gcc.LT = buildClock(c);
    gcc.PBC = buildProgressBar(c, gcc);

    // The city's badge, under the passenger bar.
    ui::Image* badge =
        picture(c, "CityBadge", "ui/panels/badge", {0, -215}, {380, 70}, style::kTop);
    gcc.cityNameBG = badge;
    ui::Label* name = text(&badge->gameObject(), "CityNameTextUI", "", 52, {0, 2}, {360, 62},
                           ui::kCentre, Color::white());
    name->shadow = true;
    gcc.CityNameTextUI = name;
}

void buildPickUpPanel(GameObject* canvas, GameCanvasControl& gcc) {
    ui::Image* panel =
        picture(canvas, "PickUpPanel", "ui/panels/pickup_panel", {0, 560}, {760, 260});
    GameObject* p = &panel->gameObject();
    gcc.PickUpPanel = p;
    gcc.PikUpManImage =
        picture(p, "PikUpManImage", "people/portrait_taxi_rider", {-250, 4}, {200, 200});
    ui::Label* request = text(p, "PickUpText", "", 70, {110, 0}, {470, 220});
    request->wrap = true;
    gcc.PickUpText = request;
    for (size_t i = 0; i < gcc.pickUpStrings.size(); ++i)
        gcc.pickUpStrings[i] = "hud.request." + std::to_string(i % kRequests);
    p->transform().setLocalScale(0.0f);
    p->setActive(false);
}

// `caption` is the key of the guide's text. The guides sit in the band along the bottom edge,
// under the car: the car, the road ahead of it and the panels' buttons stay clear.
void buildGuide(GameObject* panel, const char* name, const char* caption) {
    ui::Image* g =
        picture(panel, name, "ui/panels/panel_dark", {0, 190}, {860, 200}, style::kBottom);
    g->color = Color{1, 1, 1, 0.94f};
    GameObject* o = &g->gameObject();
    ui::Label* l = text(o, "Caption", "", 56, {90, 0}, {620, 180}, ui::kCentre, Color::white());
    localize(l, caption);
    l->gameObject().addComponent<AlphaLink>()->source = g;
    picture(o, "tap", "ui/icons/tap_ring", {-320, 10}, {150, 150});
    picture(o, "finger", "ui/hints/guide_hand", {-295, -20}, {130, 130});
    o->setActive(false);
}

void buildGuides(GameObject* canvas, GameCanvasControl& gcc) {
    ui::RectTransform* panel = ui::makeStretched(canvas, "GuidePanel");
    gcc.GuidePanel = panel;
    buildGuide(&panel->gameObject(), "guide1", "hud.guide1");
    buildGuide(&panel->gameObject(), "guide2", "hud.guide2");
}

}  // namespace

GameCanvasControl* buildHud(eng::World& world) {
    GameObject* canvas = ui::makeCanvas(world, "GameCanvas", 0);
    GameCanvasControl* gcc = canvas->addComponent<GameCanvasControl>();
    Ref<GameCanvasControl> self(gcc);

    // Bottom of the layer: the touch area takes every press nothing above it takes.
    ui::PointerEvents* touch = ui::makeTouchArea(canvas, "TouchArea");
    touch->onDown.add([self](const ui::PointerEventData&) {
        if (self) self->OnTouchAreaDown();
    });
    touch->onUp.add([self](const ui::PointerEventData&) {
        if (self) self->OnTouchAreaUp();
    });

    for (size_t c = 0; c < GameCanvasControl::kCities; ++c) {
        gcc->cityName[c] = "city." + std::to_string(c) + ".name";
        gcc->lastLocation[c] = "monument." + std::to_string(c);
        gcc->cityNameSprites[c] = kCities[c].picture;
        gcc->cityNameColor[c] = Color::rgb(kCities[c].ink);
        gcc->cityNameBGColor[c] = Color::rgb(kCities[c].badge);
    }
    gcc->lastLocation[LevelHud::kAlternateMonument] =
        "monument." + std::to_string(LevelHud::kAlternateMonument);

    buildCityPanel(canvas, *gcc);
    buildTopBar(canvas, *gcc);
    buildPickUpPanel(canvas, *gcc);
    buildGuides(canvas, *gcc);
    buildHomeScreen(canvas, *gcc);
    buildSettings(canvas, *gcc);
    garagecontent::buildGarage(canvas, *gcc);
    buildLevelList(canvas, *gcc);
    buildTaskPanel(canvas, *gcc);
    buildResultPanel(canvas, *gcc);
    buildPausePanel(canvas);
    buildVIPGiftPanel(canvas);

    // Top of the layer: the full-screen overlay used for fades.
    ui::RectTransform* overlay = ui::makeStretched(canvas, "OverlayImage");
    ui::Image* o = overlay->gameObject().addComponent<ui::Image>();
    o->color = style::kOverlay;
    o->raycastTarget = false;
    gcc->OverlayImage = o;
    return gcc;
}

}  // namespace hud
