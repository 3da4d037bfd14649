#pragma once
// A button that opens the web page written on its label (the first child's label, white space
// trimmed). Only http and https pages are opened; anything else is refused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class URLButton : public eng::Cloneable<URLButton> {
  public:
    eng::Ref<eng::ui::Button> thisButton;

    // The address on the label, trimmed (empty without a labelled child).
    std::string Address() const;
    void Open();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void remapRefs(eng::Remapper& r) override;

  private:
    int click_ = 0;
};
