/*
 * Stores a key and its arguments and rebuilds the shown text from them, on set(), on enabling and
 * on each language change while enabled.
 */
#include "game/ui/text/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Label.h"
#include "game/data/Strings.h"

void LocalizedText::set(std::string_view newKey, std::initializer_list<std::string_view> newArgs) {
    key.assign(newKey);
    // The arguments are copied because apply() runs again long after the caller's strings may be
    // gone.
    args.assign(newArgs.begin(), newArgs.end());
    apply();
}

void LocalizedText::apply() {
    // A component just added by localize() has no key yet; the object's existing text is left
    // alone.
    if (key.empty()) return;
    auto show = [this](std::string_view text) {
        if (auto* label = gameObject().getComponent<eng::ui::Label>()) label->setText(text);
        if (auto* world = gameObject().getComponent<eng::TextRenderer>()) world->setText(text);
    };
    // A text without blanks to fill is shown straight from the table: a guide switched on in
    // play copies nothing.
    if (args.empty())
        show(Strings::get(key));
    else
        show(Strings::fill(Strings::get(key), args));
}

void LocalizedText::onEnable() {
    // Catches up with a language change missed while unsubscribed.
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
    // Added once; later calls reuse it with the new key.
    if (!t) t = label->gameObject().addComponent<LocalizedText>();
    t->set(key, args);
}
