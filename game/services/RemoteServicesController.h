#pragma once
// Keeps the remote configuration for the rest of the game from its first frame on.
#include <memory>

#include "game/services/RemoteConfig.h"
#include "game/util/Singleton.h"

class RemoteServicesController : public Singleton<RemoteServicesController> {
  public:
    static inline std::shared_ptr<RemoteConfig> remoteConfig;

    void start() override;
};
