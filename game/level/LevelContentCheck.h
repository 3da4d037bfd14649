#pragma once
// The level content, loaded and checked at start like the configuration tables: the road
// templates (content/roads) and the level layouts (content/layouts), every number bounded and
// every road code of a layout one with a template. The first fault is returned.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/TableError.h"

class LevelContentCheck {
  public:
    using ReadText = std::function<bool(std::string_view, std::string&, std::string*)>;

    // Reads the two files through `read` (the assets folder when empty).
    static std::optional<TableError> Run(const ReadText& read = {});
};
