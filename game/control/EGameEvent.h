#pragma once
// The numbered game events of the event hub. Only these three are used; other numbers are valid
// events too and read as their number.
#include <cstdint>
#include <string>

enum class EGameEvent : int32_t {
    eGameEvent_UIResurgenceShow = 7,
    eGameEvent_ImmediatelyResurgence = 21,
    eGameEvent_StartUpdateCamera = 22,
};

// The member's name, or the decimal number for an unnamed value.
inline std::string ToString(EGameEvent e) {
    switch (e) {
        case EGameEvent::eGameEvent_UIResurgenceShow:
            return "eGameEvent_UIResurgenceShow";
        case EGameEvent::eGameEvent_ImmediatelyResurgence:
            return "eGameEvent_ImmediatelyResurgence";
        case EGameEvent::eGameEvent_StartUpdateCamera:
            return "eGameEvent_StartUpdateCamera";
    }
    return std::to_string(static_cast<int32_t>(e));
}
