#pragma once
// Phase of the current level, shared by the car, the clock, the HUD and the result panel.
#include <cstdint>

enum GAMESTATE : int32_t {
    IDLE = 0,
    GAMEING = 1,
    RESURGENCE = 2,
    END = 3,
};
