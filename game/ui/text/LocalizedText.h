#pragma once
// Keeps the text of the label (or world text) on its object in the current language: the text of
// `key`, with "{0}", "{1}", ... filled from `args`, set when the object is switched on and again
// whenever the language changes while it is on.
//
//   auto* t = object->addComponent<LocalizedText>();
//   t->set("hud.level", {std::to_string(level)});
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Strings.h"

namespace eng::ui {
class Label;
}

class LocalizedText : public eng::Cloneable<LocalizedText> {
  public:
    std::string key;
    std::vector<std::string> args;

    // A new key and arguments, shown at once.
    void set(std::string_view newKey, std::initializer_list<std::string_view> newArgs = {});
    // Shows the text now (also after a change of key or arguments made by hand).
    void apply();

    void onEnable() override;
    void onDisable() override;

  private:
    StringsSubscription subscription_;
};

// Puts `label` on the text of `key` (with "{n}" filled from `args`) and keeps it in the language.
void localize(eng::ui::Label* label, std::string_view key,
              std::initializer_list<std::string_view> args = {});
