#pragma once
// Attack-decay-sustain-release envelope. The note is held for `held` seconds (attack and decay
// included) and then released from whatever level it had reached.

namespace eng {

struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    // 1 is a straight line; above 1 the decay and release fall fast first, as struck things do.
    float curve = 1.0f;

    // Level in [0, 1] at time t after the note's start.
    float level(float t, float held) const;
    float length(float held) const { return held + release; }
};

}  // namespace eng
