/*
 * Builds the home screen, the settings menu and the result panel as object trees under the HUD
 * canvas. Each builder adds the panel's controller first, then creates the pieces and stores them
 * in the controller's fields. Many pieces start out of sight, by zero alpha, zero scale or an
 * inactive object, and the way each is hidden decides how it has to be revealed. Buttons call back
 * through checked references, so a press after the target is gone does nothing. The settings and
 * result builders also store their controller in the canvas control.
 */
#include "game/content/hud/HudMenus.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/UiBuild.h"
#include "game/content/car/CarTemplates.h"
#include "game/content/hud/AlphaLink.h"
#include "game/content/hud/HudParts.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/hud/LocalizedLabel.h"
#include "game/content/scene/GameScene.h"
#include "game/control/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/services/MobileResultHost.h"
#include "game/services/PrivacyButtonControl.h"
#include "game/sound/AudioManager.h"
#include "game/sound/recipes/SoundSet.h"
#include "game/ui/level/CashAnimation.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/TimeResurgence.h"
#include "game/ui/menus/HomePanelControl.h"
#include "game/ui/menus/SettingsPanelControl.h"

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vec2;
namespace ui = eng::ui;

namespace hud {
namespace {

// A label showing the text of `key` in the current language.
ui::Label* ltext(GameObject* parent, std::string name, std::string_view key, float size, Vec2 pos,
                 Vec2 box, Color color = style::kInk, bool bold = true) {
    // The label is created empty because localize supplies the text from the key.
    ui::Label* l = text(parent, std::move(name), "", size, pos, box, color, bold);
    localize(l, key);
    return l;
}

// A label that fades with the picture it rides on.
ui::Label* caption(GameObject* parent, ui::Graphic* source, std::string s, float size, Vec2 pos,
                   Vec2 box, Color color = Color::white()) {
    ui::Label* l = text(parent, "Caption", std::move(s), size, pos, box, color);
    l->shadow = true;
    // The link copies nothing here: it is given the picture to follow, so callers that set the
    // picture's alpha need not touch the caption.
    l->gameObject().addComponent<AlphaLink>()->source = source;
    return l;
}

// Fn receives the canvas control by reference. The closure holds a Ref and tests it at press time,
// not when the button is built.
template <class Fn>
void onClick(ui::Button* b, Ref<GameCanvasControl> gcc, Fn fn) {
    b->onClick.add([gcc, fn] {
        if (gcc) fn(*gcc);
    });
}

}  // namespace

void buildHomeScreen(GameObject* canvas, GameCanvasControl& gcc) {
    ui::RectTransform* home = ui::makeStretched(canvas, "HomePanel");
    GameObject* h = &home->gameObject();
    HomePanelControl* hpc = h->addComponent<HomePanelControl>();
    Ref<GameCanvasControl> self(&gcc);

    // The prompt: a press anywhere not on a button starts the level (the touch area beneath).
    ui::Image* tap = ui::makeImage(h, "TapText", "ui/buttons/pill_white", {0, -420}, {620, 140});
    // The pill must not catch presses, or a tap on the prompt itself would never reach the touch
    // area.
    tap->raycastTarget = false;
    tap->setAlpha(0.5f);
    ui::Label* tapCaption =
        caption(&tap->gameObject(), tap, "", 62, {0, 4}, {580, 110}, style::kInk);
    // caption() switches the shadow on; this prompt is dark text on a white pill and goes without
    // it.
    tapCaption->shadow = false;
    localize(tapCaption, "home.tap_to_start");
    hpc->taptext = tap;

    // One row per left-hand button. The handler is a member function pointer, so a single loop can
    // wire them all.
    struct Side {
        const char* name;
        const char* sprite;
        const char* icon;
        const char* label;  // key of the caption's text
        void (GameCanvasControl::*press)();
    };
    const Side left[] = {
        {"GarageButton", "ui/buttons/round_orange", "ui/icons/garage", "home.garage",
         &GameCanvasControl::OnGarageButtonpressed},
        {"LevelButton", "ui/buttons/round_blue", "ui/icons/list", "home.levels",
         &GameCanvasControl::OnLevelButtonPressed},
        {"TaskButton", "ui/buttons/round_purple", "ui/icons/tasks", "home.tasks",
         &GameCanvasControl::OnTaskAchieveButtonPressed},
    };
    // Buttons stand 190 apart from x = 120, giving 120, 310 and 500. The bound is written out, so
    // a row added to the table needs it raised too.
    for (size_t i = 0; i < 3; ++i) {
        const Side& s = left[i];
        ui::Button* b =
            ui::makeButton(h, s.name, s.sprite, {120.0f + 190.0f * static_cast<float>(i), 120},
                           {150, 155}, style::kBottomLeft);
        ui::Image* img = b->gameObject().getComponent<ui::Image>();
        // Starts invisible; the caption made below follows this alpha through its link, while the
        // icon is a separate image that does not.
        img->setAlpha(0);
        GameObject* icons = &ui::makeStretched(&b->gameObject(), "Icons")->gameObject();
        ui::makeImage(icons, "Icon", s.icon, {0, 4}, {92, 92});
        localize(caption(&b->gameObject(), img, "", 34, {0, -104}, {220, 46}), s.label);
        // The member pointer is copied into the closure, since the table is a local that ends with
        // this function.
        onClick(b, self, [press = s.press](GameCanvasControl& g) { (g.*press)(); });
        // The images are stored in table order: garage, levels, tasks.
        hpc->LeftSideButtons.push_back(img);
        // The badges are chosen by position in the table, so reordering the rows would put them on
        // the wrong buttons.
        if (i == 0) {
            ui::Image* mark = ui::makeImage(&b->gameObject(), "Indicator", "ui/buttons/round_red",
                                            {56, 58}, {52, 54});
            caption(&mark->gameObject(), mark, "!", 40, {0, 2}, {52, 52});
            hpc->IndicatorPanel = &mark->gameObject();
        } else if (i == 2) {
            // This badge is a bare element holding two pictures, so the controller gets one object
            // for both. Each picture starts at zero alpha, and activating the element alone does
            // not make them visible.
            GameObject* mark =
                &ui::makeElement(&b->gameObject(), "Indicator", {56, 58}, {52, 54})->gameObject();
            ui::makeImage(mark, "Dot", "ui/buttons/round_red", {0, 0}, {52, 54})->setAlpha(0);
            ui::makeImage(mark, "Star", "ui/icons/star_full", {0, 2}, {34, 34})->setAlpha(0);
            hpc->IndicatorAchievementPanel = mark;
        }
    }

    ui::Button* rank = ui::makeButton(h, "LeaderBoardButton", "ui/buttons/round_yellow",
                                      {-120, 120}, {150, 155}, style::kBottomRight);
    ui::Image* rankImg = rank->gameObject().getComponent<ui::Image>();
    rankImg->setAlpha(0);
    localize(caption(&rank->gameObject(), rankImg, "", 34, {0, -104}, {220, 46}), "home.rank");
    GameObject* group = &ui::makeStretched(&rank->gameObject(), "Icons")->gameObject();
    ui::makeImage(group, "Icon", "ui/icons/trophy", {0, 4}, {92, 92});
    // Unlike the left-hand buttons, this one looks up the home panel's instance at press time and
    // captures nothing.
    rank->onClick.add([] {
        if (HomePanelControl::Instance) HomePanelControl::Instance->OnLeaderBoardButtonPressed();
    });
    hpc->RightSideButtons.push_back(rankImg);
}

void buildSettings(GameObject* canvas, GameCanvasControl& gcc) {
    ui::RectTransform* root = ui::makeStretched(canvas, "SettingsPanel");
    GameObject* s = &root->gameObject();
    SettingsPanelControl* spc = s->addComponent<SettingsPanelControl>();
    Ref<SettingsPanelControl> self(spc);
    gcc.SPC = spc;

    ui::Image* bg = ui::makeImage(s, "SettingsBG", "ui/panels/badge", {-95, -400}, {640, 120},
                                  style::kTopRight);
    // The pivot on the right edge makes the strip grow leftwards, from behind the gear, as its x
    // scale rises. At full width it spans 640 units, enough to back the furthest toggle at x =
    // -585.
    bg->rectTransform()->pivot = {1, 0.5f};
    bg->color = Color{0.1f, 0.12f, 0.16f, 0.8f};
    // Only x is zero: the strip has its full height from the start and opens by width alone.
    bg->gameObject().transform().setLocalScale({0, 1});
    spc->SettingsBG = bg;

    // Each row pairs a handler with the controller field that receives the button's image, both as
    // member pointers, so the loop needs no case per button for them.
    struct Toggle {
        const char* name;
        const char* icon;
        float x;
        void (SettingsPanelControl::*press)();
        eng::Ref<ui::Image> SettingsPanelControl::*field;
    };
    const Toggle toggles[] = {
        {"AudioButton", "ui/icons/sound_on", -225, &SettingsPanelControl::OnAudioButtonPressed,
         &SettingsPanelControl::AudioButton},
        {"VibrationButton", "ui/icons/vibration", -345,
         &SettingsPanelControl::OnVibrationButtonPressed, &SettingsPanelControl::VibrationButton},
        {"LanguageButton", "ui/buttons/round_white", -465,
         &SettingsPanelControl::OnLanguageButtonPressed, &SettingsPanelControl::LanguageButton},
        {"GDPRButton", "ui/icons/privacy", -585, &SettingsPanelControl::OnGDPRButtonPressed,
         &SettingsPanelControl::GDPRButton},
    };
    for (const Toggle& t : toggles) {
        ui::Button* b = ui::makeButton(s, t.name, t.icon, {t.x, -400}, {96, 96}, style::kTopRight);
        // Toggles start at zero scale, which also hides children such as the language code.
        b->gameObject().transform().setLocalScale(0.0f);
        // press is copied because t refers to a local table that no longer exists when the button
        // is pressed.
        b->onClick.add([self, press = t.press] {
            if (self) (self.get()->*press)();
        });
        spc->*t.field = b->gameObject().getComponent<ui::Image>();
        // Rows needing extras are recognised by their field, not their position, so this table can
        // be reordered freely.
        if (t.field == &SettingsPanelControl::LanguageButton) {
            // The button names the language in use, in that language.
            ui::Label* code = localized(&b->gameObject(), "Code", "settings.language", 44, {0, 2},
                                        {90, 70}, style::kInk);
            code->bold = true;
        }
        // The privacy button also opens the consent settings window.
        if (t.field == &SettingsPanelControl::GDPRButton)
            b->gameObject().addComponent<PrivacyButtonControl>();
    }
    // The first entry is the same sound-on sprite the audio button is built with, the second its
    // muted counterpart.
    spc->audioSprites = {"ui/icons/sound_on", "ui/icons/sound_off"};

    ui::Button* gear = ui::makeButton(s, "SettingsButton", "ui/buttons/round_white", {-95, -400},
                                      {124, 128}, style::kTopRight);
    ui::Image* icon =
        ui::makeImage(&gear->gameObject(), "Icon", "ui/icons/settings", {0, 3}, {84, 84});
    icon->color = style::kInk;
    gear->onClick.add([self] {
        if (self) self->OnSettingsButtonPressed();
    });
    spc->settingsButton = gear->gameObject().getComponent<ui::Image>();
}

void buildResultPanel(GameObject* canvas, GameCanvasControl& gcc) {
    // The panel's own image dims the level behind it (alpha 0.75 once it opens).
    ui::RectTransform* root = ui::makeStretched(canvas, "GameOverPanel");
    GameObject* g = &root->gameObject();
    ui::Image* dim = g->addComponent<ui::Image>();
    // Zero alpha keeps the level undimmed until the controller raises it.
    dim->color = Color{0.04f, 0.06f, 0.09f, 0};
    GameOverPanelControl* gopc = g->addComponent<GameOverPanelControl>();
    gopc->Host = &MobileResultHost::Get();
    Ref<GameOverPanelControl> self(gopc);
    // Wires a button to a controller method. Each click closure keeps its own copy of the checked
    // reference, so it outlives this local helper.
    auto bind = [self](ui::Button* b, void (GameOverPanelControl::*press)()) {
        b->onClick.add([self, press] {
            if (self) (self.get()->*press)();
        });
    };

    // The result sits on a card (the box around the collected cash, popped in when the result
    // opens): the level's title on the card's header, the "complete" or "failed" line under it,
    // the stars of a pass, the cash, and the buttons.
    ui::Image* card =
        ui::makeImage(g, "CollectedCashPanel", "ui/panels/panel", {0, -20}, {900, 1140});
    // Everything parented to the card shares its scale and pops in with it. The titles, stars and
    // buttons below hang on the panel root instead and are shown separately.
    card->gameObject().transform().setLocalScale(0.0f);
    gopc->CollectedCashPanel = card->rectTransform();
    GameObject* c = &card->gameObject();
    ui::makeImage(c, "Header", "ui/panels/panel_header", {0, 570}, {620, 140});
    ui::Image* cashBox = ui::makeImage(c, "CashBox", "ui/panels/panel_dark", {0, 40}, {560, 170});
    ui::makeImage(&cashBox->gameObject(), "Icon", "ui/icons/cash", {-190, 0}, {120, 120});
    ui::Label* earned = text(&cashBox->gameObject(), "CashEarnedText", "0", 100, {50, 0},
                             {360, 140}, Color::rgb(0xFFE082));
    earned->gameObject().addComponent<CashAnimation>();
    gopc->CashEarnedText = earned;

    // Parented to the root, so it does not scale with the card. The header's centre is at -20 +
    // 570 = 550 in root coordinates, and the title sits 6 above that.
    ui::Label* title = text(g, "CompleteLevelText", "", 70, {0, 556}, {560, 110}, Color::white());
    title->shadow = true;
    title->setAlpha(0);
    gopc->CompleteLevelText = title;
    // The pass and fail titles occupy the same spot, so at most one of them may be active at a
    // time.
    ui::Label* win =
        ltext(g, "WinTitle", "result.complete", 80, {0, 450}, {820, 100}, style::kGold);
    win->shadow = true;
    gopc->WinTitleTransform = win->rectTransform();
    win->gameObject().setActive(false);  // the panel shows it for a pass
    ui::Label* lose =
        ltext(g, "LoseTitle", "result.failed", 80, {0, 450}, {820, 100}, Color::rgb(0xFF6B6B));
    lose->shadow = true;
    gopc->LoseTitleTransform = lose->rectTransform();
    lose->gameObject().setActive(false);  // the panel shows it for a failed attempt

    // Stars of a pass.
    ui::RectTransform* stars = ui::makeElement(g, "Stars", {0, 240}, {760, 220});
    gopc->StarsParent = stars;
    for (int i = 0; i < 3; ++i) {
        // Gives x = -210, 0 and 210, with the middle star raised by 24 to form an arc.
        const Vec2 at{-210.0f + 210.0f * static_cast<float>(i), i == 1 ? 24.0f : 0.0f};
        ui::Image* star = ui::makeImage(&stars->gameObject(), "Star" + std::to_string(i),
                                        "ui/icons/star_big_full", at, {180, 180});
        star->gameObject().setActive(false);  // the panel shows the stars a pass earned
        // Stored left to right, so index 0 is the leftmost star.
        gopc->StarsTransform.push_back(star->rectTransform());
    }

    // The cash caught so far, over the second-chance offer: the caption, then the figure.
    ui::Label* caught =
        ltext(g, "RestratEarnedText", "result.you_earned", 54, {0, 440}, {800, 80}, Color::white());
    caught->setAlpha(0);
    gopc->RestratEarnedText = caught;
    ui::Label* caughtCash =
        text(g, "RestartCollectedText", "", 90, {0, 340}, {800, 110}, Color::rgb(0xFFE082));
    caughtCash->setAlpha(0);
    gopc->RestartCollectedText = caughtCash;

    // After a pass: triple the cash by a video, or collect it.
    ui::Button* triple =
        ui::makeButton(g, "DoubleEarningButton", "ui/buttons/pill_orange", {0, -230}, {600, 150});
    ui::makeImage(&triple->gameObject(), "Video", "ui/icons/video", {-220, 0}, {90, 90});
    ui::makeImage(&triple->gameObject(), "Cash", "ui/icons/cash", {220, 0}, {90, 90});
    ltext(&triple->gameObject(), "Label", "result.cash_x3", 62, {0, 2}, {320, 100}, Color::white())
        ->shadow = true;
    // Scale hides the button together with its icons and label, so none of them needs its own
    // alpha cleared.
    triple->gameObject().transform().setLocalScale(0.0f);
    bind(triple, &GameOverPanelControl::OnCollect2XbuttonPressed);
    gopc->DoubleEarningButton = triple->gameObject().getComponent<ui::Image>();
    ui::Button* collect =
        ui::makeButton(g, "CollectedCashButton", "ui/buttons/pill_green", {0, -420}, {460, 140});
    ui::Label* collectLabel = ltext(&collect->gameObject(), "Label", "result.collect", 64, {0, 2},
                                    {420, 110}, Color::white());
    collectLabel->shadow = true;
    // This label is hidden twice, by its own alpha and by the button's scale, so both have to be
    // raised before it can be read.
    collectLabel->setAlpha(0);
    collect->gameObject().transform().setLocalScale(0.0f);
    bind(collect, &GameOverPanelControl::OnLevelCOmpleteButtonPressed);
    gopc->CollectedCashButton = collect->gameObject().getComponent<ui::Image>();

    // After a failure: go on to the next attempt.
    ui::Button* next =
        ui::makeButton(g, "LevelCompleteButton", "ui/buttons/pill_blue", {0, -330}, {460, 140});
    ltext(&next->gameObject(), "Label", "result.continue", 64, {0, 2}, {420, 110}, Color::white())
        ->shadow = true;
    // The same handler as the collect button, so a pass and a failure leave the panel by one path.
    bind(next, &GameOverPanelControl::OnLevelCOmpleteButtonPressed);
    gopc->LevelCompleteButton = &next->gameObject();
    next->gameObject().setActive(false);

    // The second chance: a video revives the car; the ring counts the offer down.
    ui::Image* offer =
        ui::makeImage(g, "SecondChancePanel", "ui/panels/panel", {0, -190}, {800, 820});
    GameObject* o = &offer->gameObject();
    ui::Image* offerHeader =
        ui::makeImage(o, "Header", "ui/panels/panel_header", {0, 360}, {620, 140});
    ltext(&offerHeader->gameObject(), "Title", "result.second_chance", 62, {0, 6}, {580, 110},
          Color::white())
        ->shadow = true;
    ui::makeImage(o, "RingBack", "ui/progress/fill_circle_bg", {0, 110}, {300, 300});
    ui::Image* ring =
        ui::makeImage(o, "FillCircle", "ui/progress/fill_circle", {0, 110}, {300, 300});
    // A radial fill lets the fill amount cut the ring to an arc; the paler ring behind it stays
    // whole.
    ring->type = ui::ImageType::Filled;
    ring->fillMethod = ui::FillMethod::Radial360;
    gopc->FillCircle = ring;
    ui::Label* count = text(o, "Countdown", "3", 120, {0, 110}, {240, 160});
    // The component is given the label on its own object as the text it drives.
    count->gameObject().addComponent<TimeResurgence>()->textTime = count;
    ui::Button* revive =
        ui::makeButton(o, "SecondChanceButton", "ui/buttons/pill_green", {0, -200}, {560, 150});
    ui::makeImage(&revive->gameObject(), "Video", "ui/icons/video", {-190, 0}, {90, 90});
    ltext(&revive->gameObject(), "Label", "result.revive", 64, {40, 2}, {360, 110}, Color::white())
        ->shadow = true;
    bind(revive, &GameOverPanelControl::OnSecondChanceButtonPressed);
    // The offer's ring, countdown and revive button are its children and stay hidden with it.
    o->transform().setLocalScale(0.0f);
    gopc->SecondChancePanel = o;

    // Placed on the root below the offer, whose bottom edge is at -190 - 410 = -600; this button's
    // top is at -620. Being outside the offer, it can appear later than the offer does.
    ui::Button* noThanks = ui::makeButton(g, "NoThanksButton", "", {0, -670}, {420, 100});
    // The image is made fully transparent, which leaves the label as the visible part.
    noThanks->gameObject().getComponent<ui::Image>()->color = Color::clear();
    ui::Label* noLabel = ltext(&noThanks->gameObject(), "Label", "result.no_thanks", 52, {0, 0},
                               {400, 90}, Color{1, 1, 1, 0});
    // The alpha is separate from the button's scale, so showing this choice takes both.
    noLabel->setAlpha(0);
    noThanks->gameObject().transform().setLocalScale(0.0f);
    bind(noThanks, &GameOverPanelControl::OnNoThanksButtonPressed);
    gopc->NoThanksButton = &noThanks->gameObject();

    // The countdown's ticking, switched on while it runs with sound on.
    eng::AudioSource* tick = g->addComponent<eng::AudioSource>();
    tick->clip = sounds::clip("Countdown");
    tick->loop = true;
    tick->volume = 0.5f;
    // Disabled before the panel can open, so the loop does not sound until the controller enables
    // it.
    tick->setEnabled(false);
    gopc->ASContinue = tick;
    gopc->MoneyParticle = carcontent::makeMoneyParticleTemplate(canvas->world());

    gcc.GOPC = gopc;
    // Deactivated last, after all the pieces are wired. Pieces switched off individually above
    // keep their own flag, so activating the root does not reveal them.
    g->setActive(false);
}

}  // namespace hud
