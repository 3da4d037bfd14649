#pragma once
// Raw player input for the frame: pointers (mouse buttons and fingers) and keys. The frontend
// feeds it (the window, a replay file, the autopilot); the screen layer reads the frame's pointer
// events and routes them to its elements. Escape and Android's back key both arrive as Key::Back
// (Escape also as Key::Escape); Space is the keyboard's way of holding the screen; the arrow
// keys and Enter move through and choose in menus that offer it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class Key { Space, Escape, Back, F11, Left, Right, Up, Down, Enter, Other };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int id;      // finger id; the mouse is 0
    Vec2 pixel;  // window pixels, origin top-left
};

class Input {
  public:
    // Fed by frontends and replays.
    static void pointerDown(int id, Vec2 pixel);
    static void pointerMove(int id, Vec2 pixel);
    static void pointerUp(int id, Vec2 pixel);
    static void keyDown(Key k);
    static void keyUp(Key k);
    // Forgets every held pointer and key (focus lost, scene reset, tests).
    static void reset();
    // Called by the frame loop once a frame, after the frame's events were handled.
    static void endFrame();

    // Read by the game and the screen layer.
    static const std::vector<PointerEvent>& frameEvents();
    static bool anyPointerHeld();
    static bool pointerHeld(int id);
    // A pointer is down or Space is held: the player is holding the screen.
    static bool screenHeld();
    static bool keyHeld(Key k);
    static bool keyPressed(Key k);  // went down this frame
    static Vec2 lastPointer();
    // Window size in pixels, set by the frontend (headless: the virtual window); sizes below one
    // pixel are ignored.
    static Vec2 screenSize();
    static void setScreenSize(Vec2 pixels);
};

}  // namespace eng
