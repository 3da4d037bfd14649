#include "game/traffic/StreetLight.h"

#include "engine/core/Remapper.h"

void StreetLight::SetLightRed() {}
void StreetLight::SetLightGreen() {}
void StreetLight::start() {}
void StreetLight::remapRefs(eng::Remapper& r) {
    r(greenLightOn);
}
