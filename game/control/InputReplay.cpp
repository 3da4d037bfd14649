/*
 * Turns a script of timed touches into pointer input. parse checks the text and fills the event
 * list, and feed plays it through a cursor that only moves forward until the next parse. Because
 * parse refuses times that go backwards, feed can stop at the first event that is not due. install
 * registers a callback that captures this object, so the replay must live as long as the app may
 * call it.
 */
#include "game/control/InputReplay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/App.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/JsonAsset.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaling.h"

namespace {

// Splits a line into words separated by spaces or tabs.
std::vector<std::string_view> words(std::string_view line) {
    // The words are views into the line, not copies, so they are valid only while the parsed text
    // is.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Accepts a word only if all of it is a finite number: "1.5s" fails because the parse stops at the
// s, and "inf" parses but is then refused.
bool number(std::string_view w, double& out) {
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

bool InputReplay::parse(std::string_view text, std::string& error) {
    events_.clear();
    next_ = 0;
    int lineNo = 0;
    double last = 0;
    size_t pos = 0;
    // A last line without a newline sets pos to one past the size, which ends the loop; the <=
    // also lets an empty text count as one blank line.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A message quotes only the start of a line.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": \"" +
                    eng::JsonAsset::cut(std::string(line.substr(0, kMaxLine + 1)), kQuote) + "\"";
            // Events read before the bad line are dropped too, so a failed parse leaves nothing to
            // play.
            events_.clear();
            return false;
        };
        if (line.size() > kMaxLine)
            return fail("longer than " + std::to_string(kMaxLine) + " characters");
        auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        Event e;
        e.line = lineNo;
        if (!number(w[0], e.seconds) || e.seconds < 0)
            return fail("the time must be a number of seconds, 0 or more");
        // Equal times pass, and such events keep their order in the text.
        if (e.seconds < last) return fail("the time is before the previous event's");
        if (w.size() < 2) return fail("expected \"down\" or \"up\" after the time");
        if (w[1] == "down") {
            e.down = true;
            if (w.size() == 4) {
                double x = 0, y = 0;
                if (!number(w[2], x) || !number(w[3], y))
                    return fail("X and Y must be numbers (canvas units)");
                e.atCentre = false;
                e.canvas = {static_cast<float>(x), static_cast<float>(y)};
            } else if (w.size() != 2) {
                return fail("\"down\" takes either no position or both X and Y");
            }
        } else if (w[1] == "up") {
            e.down = false;
            if (w.size() != 2) return fail("\"up\" takes nothing after it");
        } else {
            return fail("expected \"down\" or \"up\" after the time");
        }
        last = e.seconds;
        events_.push_back(e);
    }
    return true;
}

bool InputReplay::load(const std::string& file, std::string& error) {
    std::string text;
    // A folder, a device without end (/dev/zero) or a file past the limit is refused whole.
    if (!eng::FileReader::read(file, text, kMaxBytes, &error)) return false;
    if (!parse(text, error)) {
        error = file + ", " + error;
        return false;
    }
    return true;
}

eng::Vec2 InputReplay::canvasToPixel(eng::Vec2 canvas, eng::Vec2 screen) {
    return eng::ui::CanvasScaling{}.canvasToScreen(canvas, screen);
}

void InputReplay::feed(double now) {
    const eng::Vec2 screen = eng::Input::screenSize();
    // The small tolerance absorbs rounding in the clock: ten steps of 0.1 add up to just under
    // 1.0, yet an event at 1 second is still played on that frame. All events due are sent in one
    // call, so a slow frame skips none.
    while (next_ < events_.size() && events_[next_].seconds <= now + 1e-9) {
        const Event& e = events_[next_++];
        if (e.down) {
            eng::Vec2 pixel = e.atCentre ? screen * 0.5f : canvasToPixel(e.canvas, screen);
            eng::Input::pointerDown(0, pixel);
        } else {
            // An "up" line carries no position, so the pointer is released where it was last seen.
            eng::Input::pointerUp(0, eng::Input::lastPointer());
        }
    }
}

void InputReplay::install(eng::App& app) {
    app.beforeFrame.push_back([this](eng::World& w) { feed(w.clock().unscaledTime); });
}
