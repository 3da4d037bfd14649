#include "game/passengers/ManSpawner.h"

#include "game/data/VehicleKind.h"

void ManSpawner::SpawnMen() {}
int ManSpawner::TemplateIndex(std::string_view car) { return VehicleKind::Index(car); }
void ManSpawner::remapRefs(eng::Remapper&) {}
