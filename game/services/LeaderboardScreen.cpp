/*
 * Fills in the leaderboard texts and shows or hides the screen's own object, registering itself as
 * Instance on awake.
 */
#include "game/services/LeaderboardScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Remapper.h"
#include "engine/store/Store.h"
#include "game/data/StoreKey.h"
#include "game/data/Strings.h"
#include "game/sound/AudioManager.h"

void LeaderboardScreen::awake() {
    Instance = this;
}

void LeaderboardScreen::onEnable() {
    eng::Ref<LeaderboardScreen> self(this);
    if (closeButton)
        closeButton->onClick.set([self] {
            // The click handler holds a checked reference, so a click after the screen is
            // destroyed does nothing.
            if (self) self->Close();
        });
}

void LeaderboardScreen::onDestroy() {
    // Cleared only if still this screen, so destroying an older one does not unregister its
    // successor.
    if (Instance.get() == this) Instance = nullptr;
}

void LeaderboardScreen::Show(int32_t best) {
    const eng::Store& s = eng::store();
    if (scoreText) scoreText->setText(std::to_string(best));
    if (detailText) {
        // With best 0 the detail is the empty-board text; with 12 it gives the stored stars and
        // passed levels.
        if (best <= 0) {
            detailText->setText(Strings::get("board.empty"));
        } else {
            detailText->setText(
                Strings::format("board.detail", {std::to_string(s.getInt(StoreKey::AllStar)),
                                                 std::to_string(s.getInt(StoreKey::PassLevel))}));
        }
    }
    gameObject().setActive(true);
}

void LeaderboardScreen::Close() {
    AudioManager::Play("Button", 0.5f);
    gameObject().setActive(false);
}

bool LeaderboardScreen::Showing() const {
    return gameObject().activeInHierarchy();
}

void LeaderboardScreen::remapRefs(eng::Remapper& r) {
    r(scoreText);
    r(detailText);
    r(closeButton);
}
