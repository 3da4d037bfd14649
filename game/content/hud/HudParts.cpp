/*
 * Shared pieces for the HUD builders: styled labels, the sliding panel frame and its close button.
 * They only build; callers store what is returned and attach the behaviour.
 */
#include "game/content/hud/HudParts.h"

#include "game/ui/text/LocalizedText.h"

namespace ui = eng::ui;
using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace hud {

ui::Label* text(GameObject* parent, std::string name, std::string s, float size, Vec2 pos, Vec2 box,
                Color color, bool bold) {
    ui::Label* l = ui::makeLabel(parent, std::move(name), std::move(s), size, pos, box);
    // Weight and colour are set afterwards because makeLabel takes neither.
    l->bold = bold;
    l->color = color;
    return l;
}

ui::RectTransform* slidingPanel(GameObject* canvas, const char* backdropName, const char* panelName,
                                const char* titleKey) {
    ui::RectTransform* back = ui::makeStretched(canvas, backdropName);
    back->gameObject().addComponent<ui::Image>()->color = style::kBackdrop;
    ui::Image* panel = ui::makeImage(&back->gameObject(), panelName, "ui/panels/panel", {0, 300},
                                     {960, 1120}, style::kBottom);
    // With the pivot at the bottom, the panel's y is the height of its lower edge.
    panel->rectTransform()->pivot = {0.5f, 0};
    // The panel's half height is 560, so a header centred at 540 straddles its top edge.
    ui::Image* header = ui::makeImage(&panel->gameObject(), "Header", "ui/panels/panel_header",
                                      {0, 540}, {620, 140});
    ui::Label* title =
        text(&header->gameObject(), "Title", "", 70, {0, 6}, {560, 110}, Color::white());
    title->shadow = true;
    localize(title, titleKey);
    back->gameObject().setActive(false);
    // Returns the panel, not the backdrop; its parent must be activated before it can be seen.
    return panel->rectTransform();
}

ui::Button* closeButton(GameObject* panel, Vec2 at) {
    // No handler is attached here; the caller adds one.
    ui::Button* b = ui::makeButton(panel, "Close", "ui/buttons/round_red", at, {110, 114});
    ui::makeImage(&b->gameObject(), "Icon", "ui/icons/close", {0, 2}, {70, 70});
    return b;
}

}  // namespace hud
