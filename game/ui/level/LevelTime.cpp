#include "game/ui/level/LevelTime.h"

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/control/GameData.h"
#include "game/control/GameStateManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/StoreKey.h"
#include "game/ui/level/GameCanvasControl.h"
#include "game/util/GenericFunctionsScript.h"

namespace {
constexpr eng::Color kPulseRed{0.93f, 0.16f, 0.16f, 1};
// Seconds of the clock measured ahead per frame while the level starts: the longest level's
// are all measured in its first frames, well inside the second before play.
constexpr int kWarmPerFrame = 12;
}  // namespace

void LevelTime::start() {
    f_spawnerTime = 60;
    const int32_t level = eng::store().getInt(StoreKey::CurrentLevel);
    warmNext_ = static_cast<int>(GameData().LevelRow(level).time);
    startFrame_ = eng::world().clock().frameCount;
}

void LevelTime::StartLevelTimeActivity() {
    starLevelTime = true;
    const int32_t level = eng::store().getInt(StoreKey::CurrentLevel);
    const float T = static_cast<float>(GameData().LevelRow(level).time);
    f_allTime = T;
    f_spawnerTime = T;
    f_oneStarTime = 0.2f * T;
    f_twoStarTime = 0.1f * T;
    f_threeStarTime = 0.7f * T;
    if (textTime) textTime->setText(GenericFunctionsScript::ConvertTimeToStringMSS(T));
    if (auto* rt = gameObject().getComponent<eng::ui::RectTransform>())
        eng::ui::tweenAnchorPosY(rt, -116, 0.25f);
    transform().setLocalScale(0.8f);
}

void LevelTime::GameTimeEnd() {
    if (GameCanvasControl::Instance) GameCanvasControl::Instance->GameEnd();
}

void LevelTime::TextTween() {
    if (textTime) eng::ui::tweenColor(textTime.get(), kPulseRed, 1);
}

void LevelTime::update() {
    // Every text the clock will show, fitted to its label ahead, so that showing each second in
    // play asks the fonts nothing. Not in the frame the road and the city are laid, the
    // longest there is: from the next one on.
    const bool laying = eng::world().clock().frameCount == startFrame_;
    for (int k = 0; k < kWarmPerFrame && warmNext_ >= 0 && !laying; ++k, --warmNext_)
        if (textTime)
            textTime->warmFit(
                GenericFunctionsScript::ConvertTimeToStringMSS(static_cast<float>(warmNext_)));
    if (!starLevelTime || GameStateManager::Instance()->eGameSate != GAMEING) return;
    if (!(f_spawnerTime > 0)) {
        GameTimeEnd();
        return;
    }
    if (f_timeInveter >= 0) {
        f_timeInveter -= eng::world().clock().deltaTime;
        return;
    }
    f_timeInveter = 1;
    f_spawnerTime -= 1;
    if (textTime) textTime->setText(GenericFunctionsScript::ConvertTimeToStringMSS(f_spawnerTime));
    if (f_spawnerTime <= 10) {
        if (textTime) textTime->color = eng::Color::white();
        TextTween();
    }
    const float T = f_allTime;
    const float r = f_spawnerTime;
    if (r > 0.3f * T) {
        f_threeStarTime -= 1;
        if (stars[2]) stars[2]->setFillAmount(f_threeStarTime / (0.7f * T));
    } else if (r > 0.2f * T) {
        f_twoStarTime -= 1;
        if (stars[1]) stars[1]->setFillAmount(f_twoStarTime / (0.1f * T));
    } else {
        f_oneStarTime -= 1;
        if (stars[0]) stars[0]->setFillAmount(f_oneStarTime / (0.2f * T));
    }
}
