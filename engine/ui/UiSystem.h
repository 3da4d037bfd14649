#pragma once
// The screen layer of a World: its canvases, the layout pass that places every active element in
// drawing order, hit tests against it, and drawing through engine/render after the world. Made
// by the first enabled Canvas.
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/ScreenDraw.h"
#include "engine/ui/UiFrame.h"

namespace eng::ui {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem : public WorldSystem, public eng::ScreenLayer {
  public:
    static constexpr int kOrder = 40;
    explicit UiSystem(World& w);
    ~UiSystem() override;

    struct Entry {
        GameObject* object;
        RectTransform* rect;  // null for a plain object inside the tree (takes its parent's frame)
        Graphic* graphic;     // the first graphic; null when the element draws nothing
        const Canvas* canvas;
        UiFrame frame;
        UiRect clip;  // canvas units; meaningful when clipped
        bool clipped;
    };

    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    // Root canvases, in drawing order after the last layout.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Lays out every active element of every enabled root canvas, in drawing order.
    const std::vector<Entry>& layout();
    // The last layout (empty once an object of it was destroyed).
    const std::vector<Entry>& entries() const { return entries_; }

    // The topmost active raycast target under a window pixel, from the last layout; null when
    // nothing takes it.
    GameObject* raycast(Vec2 pixel) const;
    // Whether an entry takes a pointer at a window pixel or at a point of its canvas.
    static bool hits(const Entry& e, Vec2 pixel);
    static bool hitsCanvasPoint(const Entry& e, Vec2 canvasPoint);

    // Lays out every canvas and tells whether an opaque picture hides the whole window (a full
    // screen Image marked opaque); drawScreen then starts from the topmost such picture and
    // uses this layout.
    bool coversScreen(Vec2 canvasSize) override;
    // Lays out (unless coversScreen just did) and draws every canvas, from the topmost picture
    // that hides the whole window (engine/render calls this after the world).
    void drawScreen(ScreenDraw& d) override;

    void objectDestroyed(GameObject&) override { entries_.clear(); }

  private:
    void sortCanvases();
    // The topmost entry that hides the whole window, for a draw canvas of `canvasSize` units;
    // entries_.size() when none does.
    size_t coverAt(Vec2 canvasSize) const;
    void visit(GameObject* o, RectTransform* rt, const Canvas* canvas, const UiFrame& frame,
               UiRect clip, bool clipped);

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Entry> entries_;
    bool laidOut_ = false;  // coversScreen laid this frame out
    size_t drawFrom_ = 0;   // and found its first entry to draw
};

}  // namespace eng::ui
