#include "game/content/hud/StarMeter.h"

#include "engine/core/World.h"
#include "game/control/GameStateManager.h"
#include "game/control/TimerManager.h"
#include "game/ui/level/GameOverPanelControl.h"
#include "game/ui/level/LevelTime.h"

void StarMeter::lateUpdate() {
    if (!clock || !clock->starLevelTime) return;
    // Frozen while nothing is played: the panel, the second-chance offer.
    if (GameStateManager::Instance()->eGameSate == GAMEING) {
        const float now = static_cast<float>(gameObject().world().clock().realtimeSinceStartup());
        shown = GameOverPanelControl::StarsFor(now - TimerManager::Get().recordedTime,
                                               clock->f_allTime);
    }
    for (int32_t i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        if (lit[k]) lit[k]->setAlpha(i < shown ? 1.0f : 0.0f);
        // The clock drains its bars by whole ticks, which can leave a sliver of a bar whose star
        // is already gone.
        if (i >= shown && clock->stars[k]) clock->stars[k]->setFillAmount(0);
    }
}
