/*
 * Builds the full-screen windows of the consent, rating and leaderboard services, and the splash
 * shown while the game starts. window() makes a hidden backdrop with a panel on it; each builder
 * fills the panel and hands the backdrop, found again by root(), or a component on it to the
 * service that shows it. The consent buttons only pass the press on to the consent manager.
 * buildServiceScreens() makes this canvas once and keeps it over scene loads, while buildSplash()
 * makes a separate canvas at each call.
 */
#include "game/content/services/ServiceScreens.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiTweens.h"
#include "game/content/hud/HudStyle.h"
#include "game/data/StoreKey.h"
#include "game/services/AndriodRatingManager.h"
#include "game/services/GDPRConsentManager.h"
#include "game/services/GameServiceLinks.h"
#include "game/services/LeaderBoardManager.h"
#include "game/services/LeaderboardScreen.h"
#include "game/services/RemoteServicesController.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/menus/CanvasSplash.h"
#include "game/ui/menus/ToggleButton.h"
#include "game/ui/menus/URLButton.h"
#include "game/ui/text/LocalizedText.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

namespace servicescontent {
namespace {

constexpr Color kLink = Color::rgb(0x1E73BE);
constexpr Color kMuted = Color::rgb(0x636E72);

// A label showing a fixed text (a number, an address).
ui::Label* plain(GameObject* parent, const char* name, const std::string& s, float size, Vec2 pos,
                 Vec2 box, Color color = hud::style::kInk, bool bold = true) {
    ui::Label* l = ui::makeLabel(parent, name, s, size, pos, box);
    l->bold = bold;
    l->color = color;
    return l;
}

// A label showing the text of `key` in the player's language.
ui::Label* text(GameObject* parent, const char* name, const char* key, float size, Vec2 pos,
                Vec2 box, Color color = hud::style::kInk, bool bold = true) {
    ui::Label* l = plain(parent, name, "", size, pos, box, color, bold);
    localize(l, key);
    return l;
}

// Here s is a text key, not the text itself: text() looks it up. The label wraps, so a longer
// translation takes more lines inside the box.
ui::Label* body(GameObject* parent, const char* s, Vec2 pos, Vec2 box) {
    ui::Label* l = text(parent, "Body", s, 44, pos, box, hud::style::kInk, false);
    l->wrap = true;
    return l;
}

// A dimmed full-screen backdrop that keeps touches from everything below, and the window's
// panel with its header and title. Returns the panel.
GameObject* window(GameObject* canvas, const char* name, const char* title, float height) {
    // The dimmed image is the parent of the panel, so switching this one object shows or hides the
    // whole window.
    ui::RectTransform* back = ui::makeStretched(canvas, name);
    ui::Image* dim = back->gameObject().addComponent<ui::Image>();
    dim->color = hud::style::kBackdrop;
    ui::Image* panel =
        ui::makeImage(&back->gameObject(), "Panel", "ui/panels/panel", {0, 0}, {920, height});
    // The header's centre lies 20 units below the panel's top edge. A panel 1040 high has its top
    // at 520 and the header at 500; being 150 high, the header reaches from 425 to 575 and stands
    // out 55 above the panel.
    ui::Image* header = ui::makeImage(&panel->gameObject(), "Header", "ui/panels/panel_header",
                                      {0, height / 2 - 20}, {680, 150});
    text(&header->gameObject(), "Title", title, 66, {0, 8}, {640, 110}, Color::white())->shadow =
        true;
    // Windows start hidden. A component added to this object later therefore gets its creation
    // call only when the window is first shown, which is why the rating and leaderboard builders
    // set their Instance by hand.
    back->gameObject().setActive(false);
    return &panel->gameObject();
}

// Takes the panel returned by window() and gives its backdrop. An object deeper inside the panel
// would give the wrong parent.
GameObject* root(GameObject* panel) {
    return panel->parent();
}

// Makes a wide button with a translated label. The label gets a shadow only for light ink, judged
// by the red channel alone: white has 1.0 and gets one, while a grey such as kMuted, about 0.39,
// does not.
template <class Fn>
ui::Button* pill(GameObject* parent, const char* name, const char* sprite, const char* label,
                 Vec2 at, Fn fn, Color ink = Color::white()) {
    ui::Button* b = ui::makeButton(parent, name, sprite, at, {600, 150});
    ui::Label* l = text(&b->gameObject(), "Label", label, 60, {0, 6}, {560, 110}, ink);
    l->shadow = ink.r > 0.9f;
    b->onClick.add(fn);
    return b;
}

template <class Fn>
ui::Button* round(GameObject* parent, const char* name, const char* sprite, const char* icon,
                  Vec2 at, Fn fn) {
    ui::Button* b = ui::makeButton(parent, name, sprite, at, {120, 124});
    ui::Image* i = ui::makeImage(&b->gameObject(), "Icon", icon, {0, 3}, {80, 80});
    // The icon lies over the button, so it must let touches through to it.
    i->raycastTarget = false;
    b->onClick.add(fn);
    return b;
}

// The button callbacks call this at the moment of the press instead of capturing the manager. They
// do not test the result, so the instance must exist while a window can be touched.
GDPRConsentManager* consent() {
    return GDPRConsentManager::Instance();
}

void buildConsentWindow(GameObject* canvas, GDPRConsentManager& m) {
    GameObject* p = window(canvas, "ConsentWindow", "consent.title", 1040);
    ui::makeImage(p, "Icon", "ui/icons/privacy", {0, 270}, {170, 170})->color =
        Color::rgb(0x3D7BD9);
    body(p, "consent.body", {0, 30}, {780, 300});
    pill(p, "GiveConsentButton", "ui/buttons/pill_green", "consent.accept", {0, -210},
         [] { consent()->OnGiveConsentButtonPressed(); });
    pill(
        p, "ManageDataButton", "ui/buttons/pill_white", "consent.manage", {0, -375},
        [] { consent()->OnManageDataSettingsButtonPressed(); }, hud::style::kInk);
    // The manager gets the backdrop, not the panel, so that hiding the window also removes the
    // dimming and the touch block. This field is also what buildServiceScreens() tests to see
    // whether the windows have been made.
    m.consentWindow = root(p);
}

void buildManageDataWindow(GameObject* canvas, GDPRConsentManager& m) {
    GameObject* p = window(canvas, "ConsentManageDataWindow", "consent.manage_title", 1100);
    body(p, "consent.manage_body", {0, 200}, {780, 400});
    text(p, "PolicyCaption", "consent.policy", 40, {0, -60}, {780, 60}, kMuted, false);
    // The page button opens the address written on its label.
    ui::RectTransform* link = ui::makeElement(p, "PolicyButton", {0, -130}, {780, 80});
    // The clear image gives the button an area to touch without drawing anything over the panel.
    link->gameObject().addComponent<ui::Image>()->color = Color::clear();
    link->gameObject().addComponent<ui::Button>();
    // The address is read from the settings as the window is built. The window is built once, so a
    // later change of the setting would not reach this label.
    ui::Label* address = plain(&link->gameObject(), "Address", ServiceSettings::Get().makerPage, 44,
                               {0, 0}, {780, 70}, kLink);
    // The label covers nearly the whole button and would otherwise take the touch itself.
    address->raycastTarget = false;
    link->gameObject().addComponent<URLButton>();
    ui::makeImage(p, "Rule", "", {0, -175}, {420, 4})->color = Color{0.12f, 0.45f, 0.75f, 0.6f};
    pill(p, "SettingsButton", "ui/buttons/pill_blue", "consent.choose", {0, -380},
         [] { consent()->OpenConsentSettingsButtonPressed(false); });
    m.consentManageDataWindow = root(p);
}

// Makes one setting row: a caption and a hint on the left, the switch on the right. Both texts are
// 520 wide and centred at -110, so they start together at -370, 30 units in from the cell's left
// edge. The key is the stored setting the switch belongs to.
ToggleButton* switchRow(GameObject* panel, const char* name, const char* what, const char* hint,
                        float y, std::string_view key) {
    ui::Image* cell = ui::makeImage(panel, name, "ui/panels/cell", {0, y}, {800, 170});
    GameObject* c = &cell->gameObject();
    text(c, "What", what, 50, {-110, 24}, {520, 70})->alignment = ui::TextAlign::MiddleLeft;
    text(c, "Hint", hint, 36, {-110, -36}, {520, 56}, kMuted, false)->alignment =
        ui::TextAlign::MiddleLeft;
    ui::Button* b = ui::makeButton(c, "Toggle", "ui/buttons/toggle_on", {270, 0}, {190, 100});
    // The switch shows its own state; no press tint over the green or grey.
    b->pressedColor = Color::white();
    // The component sits on the cell and not on the button, so it is given the button, both
    // pictures and the key explicitly.
    ToggleButton* t = c->addComponent<ToggleButton>();
    t->imgToggleOn = "ui/buttons/toggle_on";
    t->imgToggleOff = "ui/buttons/toggle_off";
    t->btnToggle = b;
    t->prefName = std::string(key);
    return t;
}

void buildSettingsWindow(GameObject* canvas, GDPRConsentManager& m) {
    GameObject* p = window(canvas, "ConsentSettingWindow", "consent.settings_title", 880);
    // The rows are 170 high and their centres 190 apart (170 and -20), which leaves a gap of 20
    // between them.
    m.adsToggle =
        switchRow(p, "AdsRow", "consent.ads", "consent.ads_hint", 170, StoreKey::toggleads);
    m.analyticsToggle = switchRow(p, "AnalyticsRow", "consent.analytics", "consent.analytics_hint",
                                  -20, StoreKey::toggleanalytics);
    pill(p, "AcceptButton", "ui/buttons/pill_green", "consent.save", {0, -255},
         [] { consent()->OnConsentSettingAcceptButtonPressed(); });
    // Back and close are both handed to the manager, which can then choose between them. Close is
    // hidden below, so a freshly built window offers only back.
    ui::Button* back = round(p, "BackButton", "ui/buttons/round_white", "ui/icons/back",
                             {-385, 350}, [] { consent()->OnConsentSettingsBackButtonPressed(); });
    ui::Button* close = round(p, "CloseButton", "ui/buttons/round_red", "ui/icons/close",
                              {385, 350}, [] { consent()->OnConsentSettingCloseButtonPressed(); });
    m.consentSettingBackButton = &back->gameObject();
    m.consentSettingCloseButton = &close->gameObject();
    close->gameObject().setActive(false);
    m.consentSettingWindow = root(p);
}

// This window has no close button, so the player leaves it by one of the two pills.
void buildAlertWindow(GameObject* canvas, GDPRConsentManager& m) {
    GameObject* p = window(canvas, "ConsentAlertWindow", "consent.alert_title", 900);
    body(p, "consent.alert_body", {0, 120}, {780, 340});
    pill(p, "ReviewButton", "ui/buttons/pill_blue", "consent.review", {0, -170},
         [] { consent()->FixConsentStatusButtonPressed(false); });
    pill(
        p, "DeclineButton", "ui/buttons/pill_white", "consent.keep_off", {0, -340},
        [] { consent()->OnConsentFixSettingsDeclined(); }, hud::style::kInk);
    m.consentAlertWindow = root(p);
}

void buildRatingPanel(GameObject* canvas) {
    GameObject* p = window(canvas, "RatingPanel", "rating.title", 1040);
    // The stars are plain pictures, not buttons. Their centres run from -300 to 300 in steps of
    // 150, and at 130 wide they stand 20 apart.
    for (int i = 0; i < 5; ++i)
        ui::makeImage(p, "Star", "ui/icons/star_full",
                      {-300.0f + 150.0f * static_cast<float>(i), 290}, {130, 130});
    body(p, "rating.body", {0, 110}, {760, 180});
    AndriodRatingManager* r = root(p)->addComponent<AndriodRatingManager>();
    // pill() needs a handler, so these buttons get an empty one; they are handed to the rating
    // component through its fields instead.
    auto none = [] {};
    r->Rate = pill(p, "RateButton", "ui/buttons/pill_green", "rating.rate", {0, -100}, none);
    r->Later = pill(p, "LaterButton", "ui/buttons/pill_white", "rating.later", {0, -260}, none,
                    hud::style::kInk);
    ui::Button* no = ui::makeButton(p, "NoThanksButton", "", {0, -395}, {500, 90});
    // Relies on makeButton() putting an Image on the button's object. It is made clear so that
    // only the words show, which keeps this choice quieter than the two pills.
    no->gameObject().getComponent<ui::Image>()->color = Color::clear();
    text(&no->gameObject(), "Label", "rating.no_thanks", 44, {0, 0}, {480, 80}, kMuted);
    r->NoThanks = no;
    // The panel starts hidden, so its creation call waits: it is the instance from now on.
    AndriodRatingManager::Instance = r;
}

void buildLeaderboard(GameObject* canvas) {
    GameObject* p = window(canvas, "LeaderboardScreen", "board.title", 880);
    ui::makeImage(p, "Trophy", "ui/icons/trophy", {0, 215}, {190, 190});
    ui::Image* row = ui::makeImage(p, "PlayerRow", "ui/panels/cell", {0, 10}, {800, 190});
    GameObject* r = &row->gameObject();
    ui::Image* rank = ui::makeImage(r, "Rank", "ui/buttons/round_yellow", {-310, 0}, {120, 124});
    plain(&rank->gameObject(), "Number", "1", 64, {0, 4}, {110, 100}, Color::white())->shadow =
        true;
    text(r, "Who", "board.you", 60, {-90, 0}, {260, 90})->alignment = ui::TextAlign::MiddleLeft;
    // The score and the detail line are only starting texts: both labels are handed to the screen
    // below. The rank is not, and is written here as a fixed 1.
    ui::Label* score = plain(r, "Score", "0", 96, {250, 16}, {240, 110}, Color::rgb(0xE67E22));
    score->alignment = ui::TextAlign::MiddleRight;
    // Score and caption are right-aligned to the same edge: 250 plus half of 240, and 210 plus
    // half of 320, both give 370. Moving or widening one means adjusting the other.
    text(r, "Caption", "board.caption", 32, {210, -60}, {320, 50}, kMuted, false)->alignment =
        ui::TextAlign::MiddleRight;
    ui::Label* detail = plain(p, "Detail", "", 46, {0, -165}, {800, 80});
    text(p, "Where", "board.where", 38, {0, -245}, {800, 60}, kMuted, false);
    // The handler is empty because the screen gets the button itself. The position matches the
    // settings window, whose panel is also 880 high: the button ends at 445, 15 units inside the
    // panel's right edge of 460.
    ui::Button* close =
        round(p, "CloseButton", "ui/buttons/round_red", "ui/icons/close", {385, 350}, [] {});
    LeaderboardScreen* screen = root(p)->addComponent<LeaderboardScreen>();
    screen->scoreText = score;
    screen->detailText = detail;
    screen->closeButton = close;
    LeaderboardScreen::Instance = screen;  // hidden until shown: its creation call waits
}

}  // namespace

// Called at each load of the game scene. The service calls at the top run every time, but the
// windows are made only by the first call.
void buildServiceScreens(eng::World& w) {
    ServiceLinks::SetCurrent(&GameServiceLinks::Get());
    RemoteServicesController::Instance();
    LeaderBoardManager::Get();
    GDPRConsentManager& m = *GDPRConsentManager::Instance();
    if (m.consentWindow) return;  // made by an earlier load
    GameObject* canvas = ui::makeCanvas(w, "ServicesCanvas", kServicesOrder);
    // The consent manager, the rating panel and the leaderboard keep references into this canvas,
    // so it has to outlive the scene that made it. Without this the early return above would leave
    // later scenes without windows.
    w.dontDestroyOnLoad(canvas);
    buildConsentWindow(canvas, m);
    buildManageDataWindow(canvas, m);
    buildSettingsWindow(canvas, m);
    buildAlertWindow(canvas, m);
    buildRatingPanel(canvas);
    buildLeaderboard(canvas);
    // window() has already hidden its own backdrop; this pass makes sure that nothing directly on
    // the canvas shows, whichever builder put it there.
    for (size_t i = 0; i < canvas->childCount(); ++i) canvas->child(i)->setActive(false);
}

// Unlike the service windows, this canvas is not marked to survive a scene load, and there is no
// test for an earlier one: each call makes a new splash.
void buildSplash(eng::World& w) {
    GameObject* canvas = ui::makeCanvas(w, "SplashCanvas", kSplashOrder);
    ui::RectTransform* all = ui::makeStretched(canvas, "Splash");
    GameObject* s = &all->gameObject();
    // Each picture fills the screen it is made for; the touch stops here while it shows. Both
    // are opaque, so what lies under them is not drawn (nor rasterised) while they show.
    ui::Image* phone = ui::makeImage(s, "PhoneSplash", "ui/splash/splash_phone", {0, 0}, {0, 0});
    // The picture is made with size zero because stretching it to the parent sets its real extent.
    phone->rectTransform()->stretchToParent();
    phone->opaque = true;
    ui::Image* tablet = ui::makeImage(s, "TabletSplash", "ui/splash/splash_tablet", {0, 0}, {0, 0});
    tablet->rectTransform()->stretchToParent();
    tablet->opaque = true;

    // Made after the two pictures, so the title, emblem and bar lie in front of whichever one is
    // chosen.
    ui::RectTransform* second = ui::makeStretched(s, "SecondSplash");
    GameObject* front = &second->gameObject();
    ui::makeImage(front, "Emblem", "hud/title_emblem", {0, 330}, {560, 560})->preserveAspect = true;
    ui::Label* title =
        text(front, "Title", "home.title", 160, {0, -40}, {1000, 190}, hud::style::kGold);
    title->shadow = true;
    title->outline = true;
    ui::Label* sub =
        text(front, "Subtitle", "home.subtitle", 50, {0, -170}, {1000, 80}, Color::white());
    sub->shadow = true;
    ui::Image* barBack = ui::makeImage(front, "BarBack", "ui/progress/bar_bg", {0, 200}, {640, 70},
                                       hud::style::kBottom);
    ui::Image* bar =
        ui::makeImage(&barBack->gameObject(), "Bar", "ui/progress/bar_fill", {0, 0}, {630, 60});
    // The fill grows from left to right by its fill amount, not by resizing the picture. At 630 by
    // 60 inside a frame of 640 by 70 it leaves a rim of 5 units all round.
    bar->type = ui::ImageType::Filled;
    bar->fillMethod = ui::FillMethod::Horizontal;
    bar->fillOrigin = ui::FillOrigin::Left;
    bar->setFillAmount(0.05f);
    // Starts from the 5 percent set above, so the bar is never seen empty, and is full 0.3 seconds
    // before kSeconds have passed. It moves fast at first and slows towards the end. kSeconds must
    // stay above 0.3, or the tween would have no time left.
    ui::tweenFillAmount(bar, 1, CanvasSplash::kSeconds - 0.3f).ease(eng::Ease::OutQuad);

    CanvasSplash* splash = s->addComponent<CanvasSplash>();
    splash->iPhoneSplash = &phone->gameObject();
    splash->iPadSplash = &tablet->gameObject();
    splash->SecondSplash = front;
    // Its creation call came before it had its pictures: choose them now.
    splash->SetSplash();
}

}  // namespace servicescontent
