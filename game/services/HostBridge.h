#pragma once
// The host application as the game sees it: host methods called by name. On a phone it is the
// Android host; on the desktop the DesktopHost stands in for it. Answers come back later as
// messages to the object named "MobileController".
#include <string_view>

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    // Calls the host method `method` ("CallPackageType", "CallVedioRewardAd", ...).
    virtual void Call(std::string_view method) = 0;

    // The host in use (null: calls are dropped).
    static HostBridge* Current();
    static void SetCurrent(HostBridge* host);
};
