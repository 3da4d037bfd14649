#pragma once
// A clean drive: the level as laid, held from start to finish with nothing in the way (traffic
// passes through the car, the lights stay green, the crossings' pedestrians stay home), so that
// only the road and the stops for the passengers take time.
#include <filesystem>

struct CleanDriveResult {
    bool finished = false;
    float seconds = 0;  // play time from the start to the finish
};

CleanDriveResult CleanDrive(int level, const std::filesystem::path& dataFolder);
