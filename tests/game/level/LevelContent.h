#pragma once
// The shipped road and layout content, read once for every test that needs it.
#include <string>

#include "game/level/LayoutTable.h"
#include "game/level/RoadCatalog.h"

namespace levelcontent {

// The text of assets/<relative>, or empty when it cannot be read.
std::string readAsset(const std::string& relative);
const RoadCatalog& roads();
const LayoutTable& layouts();

}  // namespace levelcontent
