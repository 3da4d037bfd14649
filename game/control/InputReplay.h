#pragma once
// Replayed touches: a text of one event a line, "SECONDS down [X Y]" or "SECONDS up", seconds from
// the start of the run, X and Y in canvas units (1080 x 1920, y up; default the centre of the
// screen). Blank lines and lines starting with '#' are skipped. Fed to engine/input at the first
// frame whose time has reached the event.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class App;
class World;
}  // namespace eng

class InputReplay {
  public:
    struct Event {
        double seconds = 0;
        bool down = true;
        bool atCentre = true;  // no X Y given: the centre of the screen
        eng::Vec2 canvas{};
        int line = 0;
    };

    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;  // a replay file
    static constexpr size_t kMaxLine = 200;               // characters of one line
    static constexpr size_t kQuote = 40;                  // of a bad line, in its message

    // Parses the whole text; false with "line N: why" in error at the first bad line.
    bool parse(std::string_view text, std::string& error);
    bool load(const std::string& file, std::string& error);

    const std::vector<Event>& events() const { return events_; }
    size_t next() const { return next_; }
    bool finished() const { return next_ >= events_.size(); }

    // Feeds every event due by `now` (seconds since the run began) to engine/input.
    void feed(double now);
    // Hooks feed() into the app's frame loop, timed by the world's unscaled clock.
    void install(eng::App& app);

    // Canvas units (1080 x 1920 reference canvas, y up) to window pixels of this screen.
    static eng::Vec2 canvasToPixel(eng::Vec2 canvas, eng::Vec2 screen);

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
};
