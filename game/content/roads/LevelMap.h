#pragma once
// `curbside --map N FILE.png`: lays level N headless (as the stored level number, so themes and
// endings follow the rules) and writes one picture of the whole road from above: pieces, lines,
// labels with their names, crossings and the last destination.
#include <string>

namespace roadcontent {

// 0 on success; otherwise prints one line and returns 1.
int writeLevelMap(int level, const std::string& pngFile);

}  // namespace roadcontent
