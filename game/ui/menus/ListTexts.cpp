/*
 * Writes the seconds left in the current language's form and puts them into the localized
 * countdown sentence.
 */
#include "game/ui/menus/ListTexts.h"

#include <cstdint>
#include <cstdio>

#include "game/data/Strings.h"
#include "game/util/GenericFunctionsScript.h"

std::string ListTexts::Countdown(int32_t secondsLeft) {
    std::string time;
    if (Strings::language() == Language::Chinese) {
        time = GenericFunctionsScript::ConvertTimeToStringHMSS(static_cast<float>(secondsLeft));
    } else {
        const int32_t t = secondsLeft < 0 ? 0 : secondsLeft;
        char buf[40];
        // 3661 seconds gives "1h 01m 01s"; hours are not cut at 24, so 90000 gives "25h 00m 00s".
        std::snprintf(buf, sizeof buf, "%dh %02dm %02ds", t / 3600, (t / 60) % 60, t % 60);
        time = buf;
    }
    return Strings::format(kCountdown, {time});
}
