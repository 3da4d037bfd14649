/*
 * Counts down on a label in a routine that begins at each enabling.
 */
#include "game/ui/level/TimeResurgence.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/time/Scheduler.h"
#include "game/control/EventCenter.h"

std::string TimeResurgence::Format(int32_t t) {
    char buf[24];
    if (t >= 60)
        std::snprintf(buf, sizeof buf, "%d:%02d", t / 60, t % 60);
    else
        std::snprintf(buf, sizeof buf, "%d", t);
    return buf;
}

void TimeResurgence::onEnable() {
    if (!textTime) textTime = gameObject().getComponent<eng::ui::Label>();
    eng::startRoutine(this, CountDown());
}

eng::Routine TimeResurgence::CountDown() {
    // Starts one above i_time, so 3 shows five numbers, from 4 to 0.
    int32_t t = i_time + 1;
    while (t >= 0) {
        if (textTime) textTime->setText(Format(t));
        --t;
        // Showing 0 takes t to -1, so the broadcast goes out together with the 0, not a second
        // after it.
        if (t < 0) EventCenter::Broadcast(EGameEvent::eGameEvent_UIResurgenceShow, false);
        co_await eng::WaitSeconds{1};
    }
}
