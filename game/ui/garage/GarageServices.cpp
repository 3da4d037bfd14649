/*
 * Keeps one shared pointer to the garage's outside services, without owning it.
 */
#include "game/ui/garage/GarageServices.h"

namespace {
GarageServices* g_current = nullptr;
}

GarageServices* GarageServices::Current() {
    return g_current;
}

void GarageServices::SetCurrent(GarageServices* services) {
    g_current = services;
}
