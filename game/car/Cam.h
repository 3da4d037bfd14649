#pragma once
// The main camera's follow: still until the car crosses the start line, then it keeps the offset
// it had at that moment and moves with the car after every frame's updates. At creation it also
// shifts the background map by a random height so that levels do not all look alike.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Transform;
}
class TargetWalker;

class Cam : public eng::Cloneable<Cam> {
  public:
    static inline eng::Ref<Cam> Instance;

    eng::Ref<TargetWalker> Car;
    bool followCamera = false;
    eng::Ref<eng::GameObject> map;
    float xoff = 0;
    float yoff = 0;
    eng::Transform* thisCam = nullptr;  // cached at creation
    eng::Transform* thisCar = nullptr;  // cached at creation (or when the car is first needed)
    eng::Vec3 offset{0, 0, 0};

    void StartFollowCamera();
    // Shakes the camera about where it is (or where the follow puts it) for a moment, fading out.
    void Shake(float duration, float amplitude);

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    eng::Transform* carTransform();
    float shakeLeft_ = 0, shakeTime_ = 0, shakeDuration_ = 0, shakeAmplitude_ = 0;
    eng::Vec3 shakeApplied_{0, 0, 0};
};
