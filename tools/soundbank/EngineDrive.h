#pragma once
// A drive for listening to the engine sound: revs rising and falling as the car's rev counter
// makes them (pedal held: +1000 × factor a second up to 7000; released: −1200 × factor a second
// down to idle 900), through a script of presses and releases, with the pitch moved in the last
// part. Rendered a frame (1/60 s) at a time, as the game feeds the synthesiser.
#include <vector>

namespace soundbank {

std::vector<float> renderEngineDrive(float seconds);

}  // namespace soundbank
