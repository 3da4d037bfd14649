#pragma once
// Keeps the remote configuration for the rest of the game from its first frame on.
#include <memory>

#include "game/util/Singleton.h"
#include "game/services/RemoteConfig.h"

class RemoteServicesController : public Singleton<RemoteServicesController> {
  public:
    static inline std::shared_ptr<RemoteConfig> remoteConfig;

    void start() override;
};
