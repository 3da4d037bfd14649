/*
 * Moves the number by a share of the remaining gap each frame and writes it to the label on the
 * same object.
 */
#include "game/ui/level/CashAnimation.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"

int32_t CashAnimation::Step(int32_t current, int32_t end, float dt) {
    if (current < end) {
        // At least 1 is added, because the cast would drop a smaller fraction and the count would
        // stall. At 0.02 s, a gap of 1000 moves by 150 and a gap of 5 by 1.
        const float step = std::max(dt * static_cast<float>(end - current) * 7.5f, 1.0f);
        current = static_cast<int32_t>(static_cast<float>(current) + step);
    }
    return current >= end ? end : current;
}

void CashAnimation::update() {
    currentValue = Step(currentValue, endValue, eng::world().clock().deltaTime);
    if (auto* label = gameObject().getComponent<eng::ui::Label>()) {
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%d", currentValue);
        // Only a changed number touches the label's text.
        if (label->text != std::string_view(digits, static_cast<size_t>(n))) label->setText(digits);
    }
}
