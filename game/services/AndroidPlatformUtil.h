#pragma once
// The transport to the host application: one call of a named host method. A single instance,
// made on first use on an object of its own kept across scene loads.
#include <string_view>

#include "engine/core/Component.h"

class AndroidPlatformUtil : public eng::Cloneable<AndroidPlatformUtil> {
  public:
    static AndroidPlatformUtil& Get();

    // Calls the host method `method`; dropped when there is no host.
    void CallAndroidMethod(std::string_view method);

    void awake() override;
    void onDestroy() override;
};
