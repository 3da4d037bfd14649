#pragma once
// The four directions a road piece enters and leaves in: U (+y), R (+x), D (-y), L (-x).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

enum class RoadHeading : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

namespace roadheading {

constexpr eng::Vec2 direction(RoadHeading h) {
    switch (h) {
        case RoadHeading::Up:
            return {0, 1};
        case RoadHeading::Right:
            return {1, 0};
        case RoadHeading::Down:
            return {0, -1};
        case RoadHeading::Left:
            return {-1, 0};
    }
    return {0, 1};
}

// "U", "R", "D" or "L".
std::optional<RoadHeading> parse(std::string_view letter);
char letter(RoadHeading h);

}  // namespace roadheading
