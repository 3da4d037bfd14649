#pragma once
// Carries the cross streets of a laid level on past the view of the drive. A crossing template
// draws a street a few units either side of the road; where one of its ends (a StreetEnd) would
// show at any moment of the drive, on the widest or the tallest screen the game fits, the street
// runs on until it is out of every view, and its traffic appears and leaves out there, so no
// street stops short in the middle of a block. No random draws: the level's sequence stays as
// it was.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}
class RoadCatalog;
class RoadLayout;
class StreetEnd;

class StreetReach {
  public:
    // Half the view, in world units, of the widest (16:9 across) and the tallest (20:9 upright)
    // windows: the camera's size is fixed at 8 up to 16:9 upright and grows beyond (DeviceSupport).
    static constexpr eng::Vec2 kViews[] = {{8.0f * 16 / 9, 8}, {4.5f, 10}};
    // How far out of view a street ends: its last car, drawn centred on its spawner inside the
    // street's end, stays out of sight.
    static constexpr float kBeyondView = 1.5f;
    // A street is never carried on further than this; past it the view of the drive is not what
    // a street should follow.
    static constexpr float kLongest = 40.0f;
    // A street keeps this far from a road or another street it does not meet.
    static constexpr float kClearance = 0.4f;
    // A street that meets a road runs this far onto it, under its kerb.
    static constexpr float kIntoRoad = 0.3f;
    // How far past the first thing in its way a street looks for the road or street it meets.
    static constexpr float kJunctionSearch = 8.0f;

    // Where the car is as it crosses the start line and the camera starts to follow.
    static constexpr float kCarBehindStartLine = 0.7f;

    // The centreline of the laid road's driven pieces, sampled.
    static std::vector<eng::Vec2> roadPoints(const RoadLayout& layout, const RoadCatalog& roads);
    // The camera centres of the drive: `startCamera` before the start line, then the road's
    // points moved by the camera's offset from the car.
    static std::vector<eng::Vec2> driveCameras(const std::vector<eng::Vec2>& road,
                                               eng::Vec2 startCamera, eng::Vec2 cameraOffset);
    // How far along the unit `outward` from `end` the street must run so that no point beyond
    // lies in any view of any of the cameras (grown by kBeyondView); 0 when it is out already.
    static float reachOutOfView(eng::Vec2 end, eng::Vec2 outward,
                                const std::vector<eng::Vec2>& cameras);
    // Carries on every street end under the containers, or ends it in its drive short of the
    // first road or other crossing's street in its way; where there is no room for the drive,
    // the street meets that road in a junction.
    static void carryOn(const std::vector<eng::GameObject*>& containers,
                        const std::vector<eng::Vec2>& cameras);
    // Lays `by` more street from the end and moves what goes with it; with `drive`, the drive's
    // door stands at the new end (`by` may then be negative: the drive stands over the street's
    // last stretch) and the traffic goes in and out of it.
    // `driveSide` moves the drive across the street (to the right of `outward`).
    static void carryOn(StreetEnd& end, float by, bool drive = false, float driveSide = 0);
    // How far a drive in a tight spot may stand to one side of its street.
    static constexpr float kDriveShift = 0.5f;
    // How far inside a drive's door its traffic appears and vanishes, under its roof.
    static constexpr float kInDrive = 1.4f;
    // Where a street runs right up to a road, its drive may stand this far further back than
    // its own length, on the street's last stretch; on a route, no nearer the route's last node
    // but one than this.
    static constexpr float kWholeDriveBack = 1.0f;
    static constexpr float kOnLeg = 0.75f;
};
