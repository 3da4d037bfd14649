#include "game/ui/text/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Label.h"
#include "game/data/Strings.h"

void LocalizedText::set(std::string_view newKey, std::initializer_list<std::string_view> newArgs) {
    key.assign(newKey);
    args.assign(newArgs.begin(), newArgs.end());
    apply();
}

void LocalizedText::apply() {
    if (key.empty()) return;
    const std::string text =
        args.empty() ? Strings::get(key) : Strings::fill(Strings::get(key), args);
    if (auto* label = gameObject().getComponent<eng::ui::Label>()) label->setText(text);
    if (auto* world = gameObject().getComponent<eng::TextRenderer>()) world->setText(text);
}

void LocalizedText::onEnable() {
    apply();
    subscription_.start([this] { apply(); });
}

void LocalizedText::onDisable() {
    subscription_.stop();
}

void localize(eng::ui::Label* label, std::string_view key,
              std::initializer_list<std::string_view> args) {
    if (!label) return;
    auto* t = label->gameObject().getComponent<LocalizedText>();
    if (!t) t = label->gameObject().addComponent<LocalizedText>();
    t->set(key, args);
}
