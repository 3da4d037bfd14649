#pragma once
// What the frame loop runs on: a real window (input, drawing, sound devices) or nothing at all.
#include <string>

namespace eng {

class World;

class Frontend {
  public:
    virtual ~Frontend() = default;
    // Pumps input and window events before a frame; false when the user closed the game.
    virtual bool beginFrame(World& world) = 0;
    // Draws and presents the frame.
    virtual void endFrame(World& world) = 0;
    // True when frames follow the wall clock; false for fixed-step headless runs.
    virtual bool realTime() const = 0;
    // Wall-clock seconds since the frontend started.
    virtual double wallSeconds() const = 0;
    // Saves what was drawn last as PNG; false with a message on stderr when it could not.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

}  // namespace eng
