/*
 * Builds the garage screen as one hidden object tree under the HUD canvas and wires each part into
 * a GarageControl. buildGarage creates the root and that controller first, because the strip, the
 * selected-car panel, the reward buttons and the top bar are then stored in its fields or point
 * back to it. Sibling order matters, since parts made later lie over earlier ones. Clicks, drags
 * and the closing event reach the controls through Ref handles that are tested before use. All
 * player-facing behaviour sits in those controls; the code here sets only layout, starting looks
 * and links.
 */
#include "game/content/garage/GarageBuilder.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/UiBuild.h"
#include "game/content/car/CarTemplates.h"
#include "game/content/hud/AlphaLink.h"
#include "game/content/hud/HudStyle.h"
#include "game/data/GarageLayout.h"
#include "game/ui/garage/ButtonControl.h"
#include "game/ui/garage/DragControl.h"
#include "game/ui/garage/GarageControl.h"
#include "game/ui/garage/GarageTexts.h"
#include "game/ui/garage/RandomUnlockButtonControl.h"
#include "game/ui/garage/RewardedVideoButtonControl.h"
#include "game/ui/garage/SelectedCarPanelControl.h"
#include "game/ui/garage/SubGarageControl.h"
#include "game/ui/level/CashDisplay.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/text/LocalizedText.h"

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vec2;
namespace ui = eng::ui;

namespace garagecontent {
namespace {

// The strip: one page per panel, buttons in rows of up to four.
constexpr float kPageWidth = 1000, kStripHeight = 560;
constexpr Vec2 kCarButton{220, 262};
// Centre-to-centre distances, so they must stay above the button size. Four buttons span 3 * 236 +
// 220 = 928 of the 1000-wide page, and two rows span 276 + 262 = 538 of the 560-high strip.
constexpr float kColumnStep = 236, kRowStep = 276;
constexpr int kPerRow = 4;
// Panels of few cars show them larger.
constexpr float kFewCarsScale = 1.2f;

// The id is padded to two digits, so id 2 with part "off" gives "cars/garage/car02_off". The
// result has to fit 47 characters, as snprintf cuts off anything longer; the return value is a
// std::string copy, so the local buffer may go.
std::string carSprite(int id, const char* part) {
    char name[48];
    std::snprintf(name, sizeof name, "cars/garage/car%02d_%s", id, part);
    return name;
}

ui::Image* picture(GameObject* parent, std::string name, std::string sprite, Vec2 pos, Vec2 size,
                   Vec2 anchor = ui::kCentre) {
    ui::Image* img = ui::makeImage(parent, std::move(name), std::move(sprite), pos, size, anchor);
    // Pictures here are decoration on buttons and panels. If they took raycasts, a press on a
    // button's icon would land on the picture and not on the button beneath it.
    img->raycastTarget = false;
    return img;
}

// Makes a bold, centre-anchored label that lets presses through. Callers pass an empty string when
// localize() supplies the words afterwards, and have to re-anchor the label themselves if the
// centre is not wanted.
ui::Label* text(GameObject* parent, std::string name, std::string s, float size, Vec2 pos, Vec2 box,
                Color color = Color::white()) {
    ui::Label* l = ui::makeLabel(parent, std::move(name), std::move(s), size, pos, box);
    l->bold = true;
    l->color = color;
    l->raycastTarget = false;
    return l;
}

// A garage button forwards its click and its finger down and up to its control, while the
// control lives.
template <class Control>
void bindPresses(ui::Button* b, Control* c) {
    // The listeners capture a Ref and not the raw pointer, so a press arriving after the control
    // is destroyed does nothing. Any Control type works as long as it has OnButtonPressed,
    // OnFingerDown and OnFingerUp.
    Ref<Control> self(c);
    b->onClick.add([self] {
        if (self) self->OnButtonPressed();
    });
    b->onDown.add([self](const ui::PointerEventData&) {
        if (self) self->OnFingerDown();
    });
    b->onUp.add([self](const ui::PointerEventData&) {
        if (self) self->OnFingerUp();
    });
}

// Builds one car's button from back to front: selection frame, silhouette, car, lock and, for
// video cars, the counter badge. The creation order is the drawing order, so moving a block
// changes what covers what. The scale is set on the button's own transform, so its children grow
// with it and their sizes below are unscaled.
ButtonControl* buildCarButton(GameObject* page, int id, GarageKind kind, Vec2 at, float scale) {
    ui::Button* b =
        ui::makeButton(page, "Car" + std::to_string(id), "ui/garage/button_locked", at, kCarButton);
    b->pressedScale = 1;  // the button control presses itself in
    GameObject* o = &b->gameObject();
    o->transform().setLocalScale(Vec2{scale, scale});
    ButtonControl* bc = o->addComponent<ButtonControl>();
    bc->lockBg = "ui/garage/button_locked";
    bc->unlockBg = "ui/garage/button_unlocked";

    // The frame is 250 x 292 against the button's 220 x 262, so it shows 15 units past each edge.
    // It starts hidden.
    ui::Image* sel = picture(o, "SelectedBG", "ui/garage/selected", {0, 0}, {250, 292});
    sel->gameObject().setActive(false);
    bc->selectedBG = &sel->gameObject();

    // A dark shape of the car shows through while it is locked.
    ui::Image* shadow = picture(o, "Silhouette", carSprite(id, "off"), {0, 8}, {92, 206});
    shadow->preserveAspect = true;
    shadow->color = Color{0.08f, 0.1f, 0.14f, 0.45f};

    // The car picture gets a holder of its own, separate from the silhouette, so the two can be
    // shown or moved independently.
    GameObject* cs = &ui::makeElement(o, "CarSprite", {0, 0}, kCarButton)->gameObject();
    ui::Image* car = picture(cs, "Car", carSprite(id, "off"), {0, 8}, {92, 206});
    car->preserveAspect = true;
    // Just one of the two fields is set, depending on the kind; the other keeps its default. Code
    // reading either must know the car's kind or test the field first.
    if (kind == GarageKind::VIP)
        bc->VIPCarSprite = car;
    else
        bc->Car = car;

    ui::Image* lock = picture(o, "Lock", "ui/garage/lock_tag", {0, 4}, {96, 96});
    bc->LockIcon = &lock->gameObject();
    lock->gameObject().setActive(false);

    // The badge exists for video cars alone, so VideoAndInstaDisplay and remainingVideoNumberText
    // are left unassigned for the other kinds.
    if (kind == GarageKind::Video) {
        ui::Image* badge =
            picture(o, "VideoAndInstaDisplay", "ui/buttons/pill_purple", {0, -104}, {150, 64});
        GameObject* bo = &badge->gameObject();
        picture(bo, "Icon", "ui/icons/video", {-38, 2}, {52, 52});
        ui::Label* count = text(bo, "Count", "X4", 40, {26, 2}, {80, 56});
        count->shadow = true;
        bc->VideoAndInstaDisplay = bo;
        bc->remainingVideoNumberText = count;
        bo->setActive(false);
    }
    bindPresses(b, bc);
    return bc;
}

// Builds page p of the strip and its car buttons. Pages are anchored to the content's left edge,
// so page 0 is centred at 500 and page 1 at 1500, and their places do not depend on how wide the
// content is.
SubGarageControl* buildPage(GameObject* content, int p, const GaragePanelRange& range) {
    ui::RectTransform* page = ui::makeElement(content, "Panel" + std::to_string(p),
                                              {kPageWidth * (static_cast<float>(p) + 0.5f), 0},
                                              {kPageWidth, kStripHeight}, {0, 0.5f});
    GameObject* g = &page->gameObject();
    SubGarageControl* sgc = g->addComponent<SubGarageControl>();
    sgc->IndexMin = range.indexMin;
    sgc->IndexMax = range.indexMax;
    sgc->Normal = range.kind == GarageKind::Normal;
    sgc->Video = range.kind == GarageKind::Video;
    sgc->Legendary = range.kind == GarageKind::VIP;
    // indexMax is exclusive: a range of 3 to 9 holds the six cars 3 to 8. An empty range gives no
    // rows and no buttons.
    const int n = range.indexMax - range.indexMin;
    // Rounds up, so six cars need (6 + 3) / 4 = 2 rows. With a single row the larger scale
    // applies; three cars then stand 283.2 apart and span 830.4.
    const int rows = (n + kPerRow - 1) / kPerRow;
    const float scale = rows == 1 ? kFewCarsScale : 1.0f;
    for (int i = 0; i < n; ++i) {
        const int row = i / kPerRow;
        // Only the last row can be short, and it is centred by its own count. For six cars the
        // first row has x = -354, -118, 118, 354 and the second -118, 118, with the rows at y =
        // 138 and -138.
        const int inRow = row < rows - 1 ? kPerRow : n - kPerRow * (rows - 1);
        const int col = i % kPerRow;
        const float x =
            (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * kColumnStep * scale;
        // The row step needs no scale factor, because the scale differs from 1 only with a single
        // row, where y is 0.
        const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kRowStep;
        // Buttons are added in id order, so CarButtons[i] belongs to car IndexMin + i.
        sgc->CarButtons.emplace_back(
            buildCarButton(g, range.indexMin + i, range.kind, {x, y}, scale));
    }
    return sgc;
}

SelectedCarPanelControl* buildSelectedCarPanel(GameObject* g) {
    ui::RectTransform* panel =
        ui::makeElement(g, "SelectedCarPanel", {0, GarageControl::kPanelRestY}, {1000, 660});
    GameObject* p = &panel->gameObject();
    SelectedCarPanelControl* scpc = p->addComponent<SelectedCarPanelControl>();
    picture(p, "Floor", "ui/garage/floor", {0, -200}, {820, 260});
    ui::Image* rays = picture(p, "RotateDeco1", "ui/garage/deco_rays", {0, 20}, {640, 640});
    rays->setAlpha(0.55f);
    ui::Image* ring = picture(p, "rotateDeco2", "ui/garage/deco_ring", {0, 20}, {520, 520});
    ring->setAlpha(0.8f);
    scpc->RotateDeco1 = &rays->gameObject();
    scpc->rotateDeco2 = &ring->gameObject();

    GameObject* vip = &ui::makeElement(p, "VIPCarDisplay", {0, 20}, {240, 520})->gameObject();
    // One hidden picture per garage car, added in id order so that the child index under
    // VIPCarDisplay equals the car id. Putting another child in this holder would break that
    // match.
    for (int id = 0; id < GarageLayout::kCars; ++id) {
        ui::Image* car =
            picture(vip, "Car" + std::to_string(id), carSprite(id, "off"), {0, 0}, {200, 450});
        car->preserveAspect = true;
        car->gameObject().setActive(false);
    }
    scpc->VIPCarDisplay = vip;
    ui::Image* first = picture(p, "FirstCarDisplay", "cars/taxi_off", {0, 20}, {200, 450});
    first->preserveAspect = true;
    first->gameObject().setActive(false);
    scpc->FirstCarDisplay = &first->gameObject();
    scpc->FirstCar = first;
    // Filled in the order of kLooks, so the index into spritesCar is the vehicle kind; entry 0 is
    // the same taxi sprite that FirstCarDisplay starts with.
    for (const char* look : carcontent::kLooks)
        scpc->spritesCar.push_back(std::string("cars/") + look + "_off");
    return scpc;
}

// A pill button of the reward row; grows in when the garage shows it.
ui::Button* rewardButton(GameObject* g, const char* name, const char* sprite, float x) {
    // The two buttons sit at x = -245 and 245 and are 440 wide, which leaves a gap of 50 between
    // them.
    ui::Button* b = ui::makeButton(g, name, sprite, {x, -790}, {440, 170});
    b->pressedScale = 1;
    b->gameObject().transform().setLocalScale(0.0f);
    return b;
}

// The dimming overlay, made last so that it lies over the button's texts.
ui::Image* overlayOn(ui::Button* b, const char* sprite) {
    ui::Image* o = picture(&b->gameObject(), "Overlay", sprite, {0, 0}, {440, 170});
    // Alpha 0 makes the overlay invisible at first. It uses the button's own sprite and size, so
    // the dimming follows the pill's outline.
    o->color = Color{0.05f, 0.07f, 0.1f, 0};
    return o;
}

// Builds both reward buttons along the same steps: control, pictures and texts, press listeners,
// then the overlay. Each is left inactive as well as at scale 0, so showing one takes both
// activating it and scaling it up.
void buildRewardButtons(GameObject* g, GarageControl& gc, GameObject* canvas) {
    ui::Button* random = rewardButton(g, "RandomUnlockButton", "ui/buttons/pill_orange", -245);
    GameObject* r = &random->gameObject();
    RandomUnlockButtonControl* ru = r->addComponent<RandomUnlockButtonControl>();
    ru->Garage = &gc;
    picture(r, "Icon", "ui/icons/cash", {-140, 8}, {96, 96});
    ui::Label* price = text(r, "Price", "300", 70, {40, 18}, {260, 90});
    price->shadow = true;
    ui::Label* caption = text(r, "Caption", "", 34, {40, -44}, {260, 44}, Color{1, 1, 1, 0.9f});
    localize(caption, GarageTexts::kRandomUnlock);
    caption->shadow = true;
    ru->textCoin = price;
    bindPresses(random, ru);
    ru->OverlayImage = overlayOn(random, "ui/buttons/pill_orange");
    r->setActive(false);
    gc.RandomUnLockButton = ru;

    ui::Button* video = rewardButton(g, "CashRewardedButton", "ui/buttons/pill_green", 245);
    GameObject* v = &video->gameObject();
    RewardedVideoButtonControl* rv = v->addComponent<RewardedVideoButtonControl>();
    // This is an inactive template made once in the canvas's world, not a burst that plays now.
    rv->MoneyParticle = carcontent::makeMoneyParticleTemplate(canvas->world());
    picture(v, "Icon", "ui/icons/video", {-140, 6}, {100, 100});
    ui::Label* gift = text(v, "Reward", "", 66, {0, 6}, {180, 90});
    localize(gift, GarageTexts::kCashVideo);
    gift->shadow = true;
    picture(v, "Cash", "ui/icons/cash", {140, 6}, {80, 80});
    bindPresses(video, rv);
    rv->OverlayImage = overlayOn(video, "ui/buttons/pill_green");
    v->setActive(false);
    gc.CashRewardedButton = rv;
}

void buildTopBar(GameObject* g, GarageControl& gc) {
    ui::Image* top =
        picture(g, "TopPanel", "ui/panels/top_bar", {0, 0}, {0, 170}, hud::style::kTop);
    // Anchoring to both top corners makes the bar as wide as its parent, with the size's 0 as
    // extra width. The pivot on the top edge lets its 170 units hang downwards.
    top->rectTransform()->setAnchors({0, 1}, {1, 1});
    top->rectTransform()->pivot = {0.5f, 1};
    top->color = Color::rgb(0x0E1726, 0.9f);
    GameObject* t = &top->gameObject();
    gc.TopPanel = top->rectTransform();

    ui::Button* back = ui::makeButton(t, "BackButton", "ui/buttons/round_blue", {100, -86},
                                      {124, 128}, hud::style::kTopLeft);
    picture(&back->gameObject(), "Icon", "ui/icons/back", {0, 3}, {76, 76});
    Ref<GarageControl> self(&gc);
    back->onClick.add([self] {
        if (self) self->OnBackButtonPressed();
    });
    gc.BackButton = back;

    ui::Label* title = text(t, "Title", "", 76, {0, -86}, {520, 110});
    localize(title, GarageTexts::kTitle);
    // text() anchors to the centre, so the title is moved to the top centre here. Its y of -86
    // then counts from the bar's top edge, as it does for the back button and the cash badge.
    title->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    title->shadow = true;

    ui::Image* cash =
        picture(t, "Cash", "ui/panels/badge", {-170, -86}, {280, 96}, hud::style::kTopRight);
    cash->color = Color{0, 0, 0, 0.35f};
    picture(&cash->gameObject(), "CashIcon", "ui/icons/cash", {-98, 0}, {84, 84});
    ui::Label* amount =
        text(&cash->gameObject(), "CashAmount", "0", 56, {30, 0}, {190, 80}, Color::rgb(0xFFE082));
    amount->alignment = ui::TextAlign::MiddleRight;
    amount->gameObject().addComponent<CashDisplay>()->cashText = amount;
}

}  // namespace

// Call this once the canvas and its GameCanvasControl exist. It fills the GarageControl part by
// part, stores the root in gcc.Garage and leaves it inactive for the HUD to open.
void buildGarage(GameObject* canvas, GameCanvasControl& gcc) {
    // Stored choices that name no car are put right before the car dresses itself.
    GarageLayout::MendStoredValues(eng::store());
    ui::RectTransform* root = ui::makeStretched(canvas, "Garage");
    GameObject* g = &root->gameObject();
    // The garage keeps every touch from the home screen beneath it.
    ui::Image* backdrop = g->addComponent<ui::Image>();
    // The backdrop is added directly and not through picture(), which would switch raycastTarget
    // off and let touches fall through to the home screen.
    backdrop->sprite = "ui/garage/backdrop";
    GarageControl* gc = g->addComponent<GarageControl>();
    gc->Backdrop = backdrop;
    gc->NormalUnlockColor = Color::rgb(0xF39C12);
    gc->VideoUnlockColor = Color::rgb(0x9B59B6);
    gc->legendarUnlockColor = Color::rgb(0x1F2A38);

    // The strip card.
    ui::Image* card =
        picture(g, "Bg", "ui/garage/strip_card", {0, GarageControl::kBgRestY}, {1040, 620});
    GameObject* c = &card->gameObject();
    gc->Bg = card->rectTransform();
    ui::ScrollView* sr = ui::makeScrollView(c, "Strip", {0, 0}, {kPageWidth, kStripHeight}, true);
    sr->inertia = false;  // the garage glides the strip itself
    sr->movementType = ui::ScrollMovement::Elastic;
    gc->SR = sr;
    ui::RectTransform* content = sr->content.get();
    // The content must be exactly one page width per panel; a different width would leave empty
    // strip at the end or cut off the last page.
    content->sizeDelta.x = kPageWidth * GarageLayout::kPanels;
    for (int p = 0; p < GarageLayout::kPanels; ++p)
        gc->SubPanels.emplace_back(
            buildPage(&content->gameObject(), p, GarageLayout::kStrip[static_cast<size_t>(p)]));
    // The drag control shares the scroll view's object and gets both the moves and the end of a
    // drag, since the strip has no inertia of its own to finish the swipe.
    DragControl* drag = sr->gameObject().addComponent<DragControl>();
    drag->GaC = gc;
    Ref<DragControl> dc(drag);
    sr->onDrag.add([dc](const ui::PointerEventData& d) {
        if (dc) dc->OnDrag(d);
    });
    sr->onEndDrag.add([dc](const ui::PointerEventData& d) {
        if (dc) dc->OnEndDrag(d);
    });

    // One dot per panel, in panel order, 56 apart and centred: three panels would give x = -56, 0,
    // 56. At y = -352 the row lies below the card, whose lower edge is at -310.
    GameObject* dots = &ui::makeElement(c, "ScrollIndicators", {0, -352}, {300, 40})->gameObject();
    for (int p = 0; p < GarageLayout::kPanels; ++p)
        picture(dots, "Dot" + std::to_string(p), "ui/garage/scroll_dot",
                {(static_cast<float>(p) - 0.5f * (GarageLayout::kPanels - 1)) * 56, 0}, {30, 30});
    gc->ScrollIndicators = dots;
    gc->scrollOnColor = Color::rgb(0xFFC53D);
    gc->scrollOffColor = Color{1, 1, 1, 0.35f};

    gc->SCPC = buildSelectedCarPanel(g);

    // The kind banner rides over the card's top edge.
    ui::Image* banner = picture(g, "UnlockTypePanel", "ui/garage/banner", {0, 748}, {660, 116});
    // The banner starts with the normal kind's colour and text together, so NormalUnlockColor has
    // to be set before this point.
    banner->color = gc->NormalUnlockColor;
    ui::Label* kind = text(&banner->gameObject(), "UnlockTypeText", "", 60, {0, 4}, {620, 90});
    localize(kind, GarageTexts::kNormalBanner);
    kind->shadow = true;
    gc->UnlockTypePanel = banner;
    gc->UnlockTypeText = kind;

    buildRewardButtons(g, *gc, canvas);

    ui::Label* notice = text(g, "Notice", "", 62, {0, 30}, {1000, 100}, hud::style::kGold);
    notice->outline = true;
    notice->outlineColor = Color::rgb(0x1F2A38);
    notice->outlineWidth = 5;
    notice->gameObject().setActive(false);
    gc->NoticeText = notice;

    // At 270 x 312 the ring is larger than the 250 x 292 selection frame, so both can be seen
    // around the same car button.
    ui::Image* ring = picture(g, "FocusRing", "ui/garage/selected", {0, 0}, {270, 312});
    ring->color = Color::rgb(0x6FE3FF);
    ring->gameObject().setActive(false);
    gc->FocusRing = ring->rectTransform();

    buildTopBar(g, *gc);

    // Cash spent or won here shows on the HUD once the garage is gone.
    Ref<GameCanvasControl> hud(&gcc);
    // The garage's event holds the HUD controller by Ref, so closing the garage after that
    // controller is gone has no effect.
    gc->onClosed.add([hud] {
        if (hud) hud->updateCashAmount(0);
    });
    gcc.Garage = g;
    // Hiding the root comes last, after the wiring. Parts switched off on their own above, such as
    // the notice and the focus ring, stay off when the root is shown.
    g->setActive(false);
}

}  // namespace garagecontent
