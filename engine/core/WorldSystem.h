#pragma once
// An engine service that runs inside the frame of a World (physics, scheduled calls, value
// animations, drawing). Systems run in ascending order of their kOrder.

namespace eng {

class GameObject;
class Component;

class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void fixedStep(float /*dt*/) {}    // after each fixedUpdate pass
    virtual void frameUpdate(float /*dt*/) {}  // after the update hooks
    virtual void lateFrame(float /*dt*/) {}    // after the lateUpdate hooks
    virtual void objectDestroyed(GameObject&) {}
    // The object stopped being active in the hierarchy (its components got onDisable).
    virtual void objectDeactivated(GameObject&) {}
    virtual void componentDestroyed(Component&) {}
};

}  // namespace eng
