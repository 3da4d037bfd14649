#pragma once
// Routes the frame's pointer events (engine/input, window pixels) to screen elements.
//
// A press goes to the topmost active raycast target under the pointer (see UiSystem for the
// drawing order) and from there to the nearest object, that element or a parent, with a handler
// for it. Up goes to the object that took the down, wherever the pointer is then; a click is a
// down and an up on the same object with no drag in between. A press that moves more than
// dragThreshold starts a drag on the nearest object that takes drags (a scroll view), and the
// pressed element gets its up at once and no click. A full-screen element at the bottom of a
// canvas receives whatever nothing above it takes.
//
// Runs after the frame's update hooks, before scheduled calls and value animations. Made by the
// first enabled Canvas.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"

namespace eng::ui {

class EventSystem : public WorldSystem {
  public:
    static constexpr int kOrder = 30;
    static constexpr size_t kMaxPointers = 10;
    explicit EventSystem(World& w);

    // Distance in canvas units (of the default fitting) a press moves before it is a drag.
    float dragThreshold = 20;

    void frameUpdate(float dt) override;
    // Handles one event now (the frame does this for Input::frameEvents()).
    void process(const PointerEvent& e);
    // Ends every press without clicks, each pressed element getting its up (focus lost).
    void releaseAll();

    // A held pointer is over the element or one of its children now.
    bool isHeldOver(const GameObject* element) const;
    // A held pointer went down on the element (or on a child that passed the press up to it).
    bool isPressed(const GameObject* element) const;
    size_t heldCount() const;

    // The nearest object from o up through its parents with an active handler of these kinds.
    static GameObject* findHandler(GameObject* o, uint32_t kinds);
    // Sends an event of one kind to every active handler of that kind on the object.
    static void send(GameObject* o, PointerKind kind, const PointerEventData& data);

  private:
    struct Pointer {
        bool active = false;
        int id = 0;
        Ref<GameObject> press;  // took the down (or the click, without a down handler)
        Ref<GameObject> drag;   // takes the drag, if the press becomes one
        Ref<GameObject> over;   // topmost target under the pointer now
        Vec2 pressPixel, lastPixel;
        double pressTime = 0;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    Pointer* find(int id);
    PointerEventData data(const Pointer& p, Vec2 pixel) const;
    GameObject* hitAt(Vec2 pixel);
    void down(const PointerEvent& e);
    void move(const PointerEvent& e);
    void up(const PointerEvent& e);
    void release(Pointer& p, bool allowClick, Vec2 pixel);

    World& world_;
    std::array<Pointer, kMaxPointers> pointers_;
};

}  // namespace eng::ui
