/*
 * Converts road headings to and from their one-letter form, each direction the inverse of the
 * other.
 */
#include "game/level/RoadHeading.h"

namespace roadheading {

std::optional<RoadHeading> parse(std::string_view letter) {
    // The match is exact, so empty, lowercase or longer text gives nullopt instead of a default
    // heading.
    if (letter == "U") return RoadHeading::Up;
    if (letter == "R") return RoadHeading::Right;
    if (letter == "D") return RoadHeading::Down;
    if (letter == "L") return RoadHeading::Left;
    return std::nullopt;
}

char letter(RoadHeading h) {
    switch (h) {
        case RoadHeading::Up:
            return 'U';
        case RoadHeading::Right:
            return 'R';
        case RoadHeading::Down:
            return 'D';
        case RoadHeading::Left:
            return 'L';
    }
    return '?';
}

}  // namespace roadheading
