#pragma once
// The traffic lights' current phase.
#include <cstdint>

enum class StreetLightState : int32_t {
    Red = 0,
    Green = 1,
};
