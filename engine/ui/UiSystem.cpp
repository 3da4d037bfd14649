/*
 * Flattens the canvas trees into one list of entries in drawing order, then draws and hit-tests
 * from that list. layout sorts the canvases and walks each active root one, parents before
 * children, handing frame and clip down. Later entries lie on top, so drawing reads the list
 * forwards while raycast and coverAt read it backwards. coversScreen lays out and picks the first
 * entry to draw; drawScreen uses that layout once. Entries hold plain pointers, so removing a
 * canvas or destroying an object empties the list.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

UiSystem::UiSystem(World& w) : world_(w) {
    canvases_.reserve(8);
    // Clearing a vector keeps its storage, so layouts of up to this many entries run without
    // allocating.
    entries_.reserve(512);
    addScreenLayer(w, this);
}

UiSystem::~UiSystem() {
    removeScreenLayer(world_, this);
}

void UiSystem::addCanvas(Canvas* c) {
    // A canvas listed twice would be laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
    std::erase(canvases_, c);
    entries_.clear();
}

void UiSystem::sortCanvases() {
    // Insertion sort: a handful of canvases, already in order almost always, and no allocation.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // Equal sort orders fall back to the creation serial, which keeps the order of such
        // canvases fixed.
        return a->creationSerial() < b->creationSerial();
    };
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

const std::vector<UiSystem::Entry>& UiSystem::layout() {
    entries_.clear();
    sortCanvases();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->isRoot()) continue;
        GameObject* o = &c->gameObject();
        visit(o, o->getComponent<RectTransform>(), c, c->rootFrame(), {}, false);
    }
    return entries_;
}

// The clip is passed by value, so narrowing it affects this element's descendants but not its
// siblings. The entry is stored first, so a clipping element is not cut by its own box.
void UiSystem::visit(GameObject* o, RectTransform* rt, const Canvas* canvas, const UiFrame& frame,
                     UiRect clip, bool clipped) {
    if (!o->activeInHierarchy() || o->destroyRequested()) return;
    Graphic* g = rt ? rt->graphic() : nullptr;
    entries_.push_back({o, rt, g, canvas, frame, clip, clipped});
    if (rt && rt->clipsChildren()) {
        // The clip is the axis-aligned box around the element, even if it is rotated. Nested clips
        // shrink to their overlap: 0 to 100 inside 50 to 150 leaves 50 to 100.
        UiRect box = frame.bounds();
        clip = clipped ? UiRect::intersect(clip, box) : box;
        clipped = true;
    }
    for (size_t i = 0; i < o->childCount(); ++i) {
        GameObject* ch = o->child(i);
        if (!ch->activeInHierarchy()) continue;
        auto* crt = ch->getComponent<RectTransform>();
        // A child without a RectTransform hands its parent's frame on, so elements below it are
        // still placed.
        visit(ch, crt, canvas, crt ? crt->placeIn(frame) : frame, clip, clipped);
    }
}

bool UiSystem::hits(const Entry& e, Vec2 pixel) {
    return hitsCanvasPoint(e, e.canvas->screenToCanvas(pixel));
}

bool UiSystem::hitsCanvasPoint(const Entry& e, Vec2 p) {
    // A graphic comes from the entry's rect, so past this test the rect is not null.
    if (!e.graphic) return false;
    bool target = false;
    // One active raycast target among the element's graphics is enough; it need not be the first.
    for (int i = 0; i < e.rect->graphicCount() && !target; ++i) {
        const Graphic* g = e.rect->graphic(i);
        target = g->raycastTarget && g->isActiveAndEnabled();
    }
    if (!target) return false;
    // contains counts the edges as inside, so a clip of zero size would still take a point lying
    // on it without the test for empty.
    if (e.clipped && (e.clip.empty() || !e.clip.contains(p))) return false;
    return e.frame.containsCanvasPoint(p);
}

GameObject* UiSystem::raycast(Vec2 pixel) const {
    const Canvas* canvas = nullptr;
    Vec2 p;
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        // Entries of one canvas stand together in the list, so the pixel is converted once per
        // canvas, not once per entry.
        if (e.canvas != canvas) {
            canvas = e.canvas;
            p = canvas->screenToCanvas(pixel);
        }
        if (hitsCanvasPoint(e, p)) return e.object;
    }
    return nullptr;
}

}  // namespace eng::ui

namespace eng::ui {

// Canvases fitted by another rule than the draw's are scaled into its units by this.
static float drawScale(const Canvas* canvas, Vec2 drawCanvas) {
    const float mine = canvas->size().y;
    // A canvas 2160 units high drawn on one of 1080 gives 0.5. A height of zero gives 1 instead of
    // a division by zero.
    return mine > 0 ? drawCanvas.y / mine : 1.0f;
}

size_t UiSystem::coverAt(Vec2 canvasSize) const {
    for (size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        // A clipped picture may be cut short of the window's edges, so it is not accepted as a
        // cover.
        if (!e.graphic || e.clipped) continue;
        const float k = drawScale(e.canvas, canvasSize);
        for (int g = 0; g < e.rect->graphicCount(); ++g)
            if (e.rect->graphic(g)->hidesAll(e.frame, k, canvasSize)) return i;
    }
    return entries_.size();
}

bool UiSystem::coversScreen(Vec2 canvasSize) {
    layout();
    laidOut_ = true;
    const size_t at = coverAt(canvasSize);
    // Without a cover, drawing starts at the first entry.
    drawFrom_ = at < entries_.size() ? at : 0;
    return at < entries_.size();
}

void UiSystem::drawScreen(ScreenDraw& d) {
    if (!laidOut_) coversScreen(d.canvasSize());  // drawn without being asked first (tests)
    // Used up here, so the next frame lays out afresh even if coversScreen is not called.
    laidOut_ = false;
    bool clipOn = false;
    UiRect clip;
    float k = 1;
    const Canvas* canvas = nullptr;
    for (size_t i = 0; i < drawFrom_; ++i)
        if (const Entry& e = entries_[i]; e.graphic)
            for (int g = 0; g < e.rect->graphicCount(); ++g)
                if (const Graphic* gr = e.rect->graphic(g); gr->isActiveAndEnabled())
                    gr->prepareHidden();
    for (size_t i = drawFrom_; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.canvas != canvas) {
            canvas = e.canvas;
            k = drawScale(canvas, d.canvasSize());
        }
        if (!e.graphic) continue;
        // Neighbours with the same clip share one push. The old clip is popped before the next is
        // pushed, so one at most is active; that is enough because visit has already intersected
        // it with the clips around it.
        if (e.clipped != clipOn || (e.clipped && !(e.clip == clip))) {
            if (clipOn) d.popClip();
            clipOn = e.clipped;
            clip = e.clip;
            if (clipOn) d.pushClip({clip.x * k, clip.y * k, clip.w * k, clip.h * k});
        }
        if (clipOn && clip.empty()) continue;
        for (int i = 0; i < e.rect->graphicCount(); ++i)
            if (Graphic* g = e.rect->graphic(i); g->isActiveAndEnabled()) g->draw(d, e.frame, k);
    }
    // The loop pops a clip when a later entry needs another, so the last one is still on here.
    if (clipOn) d.popClip();
}

}  // namespace eng::ui
