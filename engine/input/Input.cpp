/*
 * Gathers pointer and key input into one process-wide state that frontends write and the game
 * reads. Events and key presses pile up until endFrame clears them, so it must run after the
 * frame's readers; held pointers and keys outlast it until released or reset.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {
struct State {
    std::vector<PointerEvent> events;
    std::vector<int> held;
    // Key::Other has to stay the last enumerator, since its value plus one sizes both tables and
    // keyIndex does no range check.
    static constexpr size_t kKeys = static_cast<size_t>(Key::Other) + 1;
    std::array<bool, kKeys> keys{};
    std::array<bool, kKeys> pressed{};
    Vec2 last{};
    Vec2 screen{540, 960};
    State() {
        events.reserve(64);
        held.reserve(16);
    }
};
State& s() {
    static State st;
    return st;
}
size_t keyIndex(Key k) {
    return static_cast<size_t>(k);
}
}  // namespace

void Input::pointerDown(int id, Vec2 pixel) {
    auto& st = s();
    st.events.push_back({PointerEvent::Type::Down, id, pixel});
    // A repeated down for a held id still queues an event but adds no second entry.
    if (std::find(st.held.begin(), st.held.end(), id) == st.held.end()) st.held.push_back(id);
    st.last = pixel;
}
void Input::pointerMove(int id, Vec2 pixel) {
    auto& st = s();
    // Moves of one pointer in a row within a frame only need the latest position.
    if (!st.events.empty() && st.events.back().type == PointerEvent::Type::Move &&
        st.events.back().id == id)
        st.events.back().pixel = pixel;
    else
        st.events.push_back({PointerEvent::Type::Move, id, pixel});
    st.last = pixel;
}
void Input::pointerUp(int id, Vec2 pixel) {
    auto& st = s();
    st.events.push_back({PointerEvent::Type::Up, id, pixel});
    std::erase(st.held, id);
    st.last = pixel;
}
void Input::keyDown(Key k) {
    auto& st = s();
    // Only a change from up to down counts, so repeated downs of a held key give one press.
    if (!st.keys[keyIndex(k)]) st.pressed[keyIndex(k)] = true;
    st.keys[keyIndex(k)] = true;
}
void Input::keyUp(Key k) {
    // The press flag stays, so a tap within one frame still reads as pressed though no longer
    // held.
    s().keys[keyIndex(k)] = false;
}
// The last pointer position and the screen size survive.
void Input::reset() {
    auto& st = s();
    st.events.clear();
    st.held.clear();
    st.keys.fill(false);
    st.pressed.fill(false);
}
void Input::endFrame() {
    auto& st = s();
    st.events.clear();
    st.pressed.fill(false);
}
const std::vector<PointerEvent>& Input::frameEvents() {
    return s().events;
}
bool Input::anyPointerHeld() {
    return !s().held.empty();
}
bool Input::pointerHeld(int id) {
    const auto& h = s().held;
    return std::find(h.begin(), h.end(), id) != h.end();
}
bool Input::screenHeld() {
    return anyPointerHeld() || keyHeld(Key::Space);
}
bool Input::keyHeld(Key k) {
    return s().keys[keyIndex(k)];
}
bool Input::keyPressed(Key k) {
    return s().pressed[keyIndex(k)];
}
Vec2 Input::lastPointer() {
    return s().last;
}
Vec2 Input::screenSize() {
    return s().screen;
}
void Input::setScreenSize(Vec2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) s().screen = pixels;
}

}  // namespace eng
