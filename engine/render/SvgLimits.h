#pragma once
// The most a picture may ask of the rasteriser: the bytes of its file and the points of its
// paths. Our largest pictures use about a tenth of each; a file beyond them is refused (drawn as
// the placeholder) instead of tying up the game while it is parsed and filled.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class SvgLimits {
  public:
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kMaxPathNumbers = 40000;  // coordinates in d="..." and points="..."

    // False, with what is over in `why` (one line), when `svg` is beyond a limit.
    static bool within(std::string_view svg, std::string& why);
    // How many numbers the path data of `svg` holds.
    static size_t pathNumbers(std::string_view svg);
};

}  // namespace eng
