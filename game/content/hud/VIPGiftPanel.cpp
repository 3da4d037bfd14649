/*
 * Builds the gift screen once under the canvas: a full-screen dim, a card with the picture, the
 * amount and the collect button, and a hidden text to copy from. The control sits on the dim's
 * object and is handed the parts it works with, and a press on the button goes to it. The tree is
 * switched off at the very end, after the control has been made reachable through its static
 * instance.
 */
#include "game/content/hud/VIPGiftPanel.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UiBuild.h"
#include "game/content/car/CarTemplates.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/hud/LocalizedLabel.h"
#include "game/ui/menus/VIPGiftPanelControl.h"
#include "game/ui/text/LocalizedText.h"

using eng::Color;
using eng::GameObject;
namespace ui = eng::ui;

namespace hud {

void buildVIPGiftPanel(GameObject* canvas) {
    // The dim takes every press while the gift is up.
    ui::RectTransform* back = ui::makeStretched(canvas, "VIPGiftPanel");
    GameObject* root = &back->gameObject();
    ui::Image* dim = root->addComponent<ui::Image>();
    dim->color = style::kBackdrop;

    ui::Image* card = ui::makeImage(root, "Panel", "ui/panels/panel", {0, 40}, {860, 940});
    GameObject* c = &card->gameObject();
    ui::Image* header = ui::makeImage(c, "Header", "ui/panels/panel_header", {0, 450}, {660, 150});
    localized(&header->gameObject(), "Title", "vip.title", 66, {0, 8}, {620, 110}, Color::white())
        ->shadow = true;
    // The glow shares the gift's centre and is made before it, so the gift lies on top; 330
    // against 230 leaves a rim of 50 all round.
    ui::makeImage(c, "Glow", "ui/icons/star_big_full", {0, 190}, {330, 330})->color =
        Color{1, 0.85f, 0.35f, 0.35f};
    ui::makeImage(c, "Gift", "ui/icons/gift", {0, 190}, {230, 230})->color = style::kGold;
    // Three lines of English between the gift and the amount, at their size.
    ui::Label* body = localized(c, "Body", "vip.body", 42, {0, 0}, {780, 142}, style::kInk);
    body->bold = false;
    // The text has to wrap within its box, from y 71 to -71. The gift ends at 75 and the amount
    // starts at -75, so a taller box would run into them.
    body->wrap = true;
    ui::makeImage(c, "CashIcon", "ui/icons/cash", {-150, -130}, {90, 90});
    ui::Label* amount = ui::makeLabel(c, "Amount", "", 84, {50, -130}, {300, 110});
    // The number comes from the control's own constant, so changing the gift there changes this
    // label too.
    localize(amount, "vip.amount", {std::to_string(VIPGiftPanelControl::kGift)});
    amount->bold = true;
    amount->color = Color::rgb(0xE67E22);
    // The cash icon ends at x -105 and this box starts at -100, so the number stays next to the
    // icon however many digits it has.
    amount->alignment = ui::TextAlign::MiddleLeft;

    ui::Button* collect =
        ui::makeButton(c, "CollectButton", "ui/buttons/pill_green", {0, -320}, {560, 150});
    localized(&collect->gameObject(), "Label", "vip.collect", 64, {0, 6}, {520, 110},
              Color::white())
        ->shadow = true;

    // The rising "+$250" copied from this at the button.
    ui::Label* rising = ui::makeLabel(c, "MoneyText", "", 80, {0, 0}, {400, 110});
    rising->bold = true;
    rising->outline = true;
    rising->color = style::kGold;
    // The text appears over the button, and must not catch presses meant for what lies under it.
    rising->raycastTarget = false;
    rising->gameObject().makeTemplate();

    VIPGiftPanelControl* gift = root->addComponent<VIPGiftPanelControl>();
    gift->Panel = c;
    gift->CollectButton = collect;
    gift->MoneyParticle = carcontent::makeMoneyParticleTemplate(canvas->world());
    gift->MoneyText = &rising->gameObject();
    collect->onClick.add([self = eng::Ref<VIPGiftPanelControl>(gift)] {
        if (self) self->OnCollectButtonPressed();
    });
    // Hidden until opened, so its creation call waits: it is the instance from now on.
    VIPGiftPanelControl::Instance = gift;
    root->setActive(false);
}

}  // namespace hud
