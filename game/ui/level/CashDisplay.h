#pragma once
// The stored cash on a label, in short form above 10000 ("12.3K"); repairs a negative amount.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class CashDisplay : public eng::Cloneable<CashDisplay> {
  public:
    eng::Ref<eng::ui::Label> cashText;

    // The text shown for an amount.
    static std::string ShortForm(int32_t cash);

    void awake() override;
    void update() override;

  private:
    void show(bool repair);
};
