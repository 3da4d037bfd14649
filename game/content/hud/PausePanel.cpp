#include "game/content/hud/PausePanel.h"

#include "engine/core/Ref.h"
#include "engine/ui/UiBuild.h"
#include "game/content/hud/HudStyle.h"
#include "game/content/hud/LocalizedLabel.h"
#include "game/services/MobileUtil.h"
#include "game/ui/level/PausePanelControl.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

namespace hud {

void buildPausePanel(GameObject* canvas) {
    GameObject* root = &ui::makeStretched(canvas, "PausePanel")->gameObject();
    PausePanelControl* ppc = root->addComponent<PausePanelControl>();
    eng::Ref<PausePanelControl> self(ppc);
    // The back key is the host's on a phone, except in the WHITE package (which has no host
    // to take it); on the desktop it always pauses.
    ppc->backPauses = [] {
#ifdef __ANDROID__
        return MobileUtil::Instance()->packageType == PackageType::WHITE;
#else
        return true;
#endif
    };

    // The dim takes every press, so nothing reaches the touch area while paused.
    GameObject* shown = &ui::makeStretched(root, "Shown")->gameObject();
    shown->addComponent<ui::Image>()->color = style::kBackdrop;
    ppc->Panel = shown;

    ui::Image* card = ui::makeImage(shown, "Card", "ui/panels/panel", {0, 40}, {780, 700});
    GameObject* c = &card->gameObject();
    ui::Image* header = ui::makeImage(c, "Header", "ui/panels/panel_header", {0, 320}, {620, 140});
    localized(&header->gameObject(), "Title", "pause.title", 70, {0, 6}, {560, 110}, Color::white())
        ->shadow = true;

    struct Choice {
        const char* name;
        const char* sprite;
        const char* key;
        float y;
        void (PausePanelControl::*press)();
    };
    const Choice choices[] = {
        {"ResumeButton", "ui/buttons/pill_green", "pause.resume", 60,
         &PausePanelControl::OnResumePressed},
        {"HomeButton", "ui/buttons/pill_blue", "pause.home", -150,
         &PausePanelControl::OnHomePressed},
    };
    for (const Choice& k : choices) {
        ui::Button* b = ui::makeButton(c, k.name, k.sprite, {0, k.y}, {500, 150});
        localized(&b->gameObject(), "Label", k.key, 64, {0, 2}, {440, 110}, Color::white())
            ->shadow = true;
        b->onClick.add([self, press = k.press] {
            if (self) (self.get()->*press)();
        });
    }
    shown->setActive(false);
}

}  // namespace hud
