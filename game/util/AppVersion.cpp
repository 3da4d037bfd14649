/*
 * Writes the build's version into the label, if set, at awake.
 */
#include "game/util/AppVersion.h"

void AppVersion::awake() {
    if (txtVersion) txtVersion->setText(Version());
}
