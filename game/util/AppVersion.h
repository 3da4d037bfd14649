#pragma once
// The version label: at creation its text element shows the build's version string.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

class AppVersion : public eng::Cloneable<AppVersion> {
  public:
    eng::Ref<eng::ui::Label> txtVersion;

    // The version the build reports, e.g. "0.1.0".
    static std::string_view Version() { return CURBSIDE_VERSION; }

    void awake() override;
};
