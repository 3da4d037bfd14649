/*
 * Creates the shared configuration on start unless one already exists.
 */
#include "game/services/RemoteServicesController.h"

void RemoteServicesController::start() {
    if (!remoteConfig) remoteConfig = std::make_shared<RemoteConfig>();
}
