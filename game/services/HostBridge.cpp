/*
 * Keeps one process-wide host pointer, not owned, null until set.
 */
#include "game/services/HostBridge.h"

namespace {
HostBridge* current = nullptr;
}

HostBridge* HostBridge::Current() {
    return current;
}

void HostBridge::SetCurrent(HostBridge* host) {
    current = host;
}
