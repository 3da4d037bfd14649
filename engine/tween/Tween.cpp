/*
 * Runs value animations and timelines of them, all kept in one vector of slots that handles
 * address by index and generation. Handle methods only store settings; frameUpdate then takes each
 * top-level animation through its delay, adds up its time and calls advanceTo, which either writes
 * an eased value through the setter or places the children of a sequence, recursively. Setters and
 * callbacks may start or end animations, so after running them the code checks the generation
 * again and looks the slot up afresh.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

// ---- handle ----------------------------------------------------------------------------------

#define SLOT_OR_RETURN(ret)                   \
    auto* s = m_ ? m_->slot(*this) : nullptr; \
    if (!s) return ret;

// With an empty or stale handle the macro returns before anything is written, so a chain of
// settings on an ended animation does nothing.
Tween& Tween::ease(Ease e) {
    SLOT_OR_RETURN(*this);
    s->ease = e;
    return *this;
}
// Two copies: frameUpdate counts delayLeft down, while insert adds delay to the item's start. A
// child's delay must therefore be set before it goes into a sequence.
Tween& Tween::delay(float seconds) {
    SLOT_OR_RETURN(*this);
    s->delay = s->delayLeft = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    SLOT_OR_RETURN(*this);
    // Zero would make the total duration zero, so it is taken as one pass.
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
    return *this;
}
Tween& Tween::onComplete(InlineFunction<void()> fn) {
    SLOT_OR_RETURN(*this);
    s->complete = std::move(fn);
    return *this;
}
Tween& Tween::tag(std::string_view t) {
    SLOT_OR_RETURN(*this);
    s->tag.assign(t);
    return *this;
}
Tween& Tween::unscaled(bool on) {
    SLOT_OR_RETURN(*this);
    s->unscaled = on;
    return *this;
}
// Only a flag; the start is added to the end when advanceTo first places the animation, so setting
// it later changes nothing.
Tween& Tween::relative(bool on) {
    SLOT_OR_RETURN(*this);
    s->relative = on;
    return *this;
}
Tween& Tween::from(std::initializer_list<float> values) {
    SLOT_OR_RETURN(*this);
    int k = 0;
    // Values past the fourth are ignored. Components not given keep what start holds, 0 by
    // default, because hasFrom makes advanceTo skip the getter altogether.
    for (float v : values)
        if (k < 4) s->start[k++] = v;
    s->hasFrom = true;
    return *this;
}

// The child's delay and total duration are read here, once, so it must be configured first. A
// child with delay 0.5, duration 2 and two loops inserted at 1 begins at 1.5 and ends at 5.5. A
// child already in a sequence, or the sequence itself, is refused, which keeps each child under
// one parent.
Tween& Tween::insert(float at, Tween t) {
    SLOT_OR_RETURN(*this);
    auto* c = m_->slot(t);
    if (!s->isSequence || !c || c->inSequence || c == s) return *this;
    // From here on frameUpdate passes the child over; only its sequence moves it.
    c->inSequence = true;
    float begin = at + c->delay;
    TweenManager::Item item;
    item.at = begin;
    item.child = t.index_;
    item.childGen = t.gen_;
    s = m_->slot(*this);
    s->items.push_back(std::move(item));
    s->lastAt = begin;
    float end = begin + m_->totalDuration(*m_->slot(t));
    s->length = std::max(s->length, end);
    return *this;
}
Tween& Tween::append(Tween t) {
    SLOT_OR_RETURN(*this);
    float at = s->length;
    insert(at, t);
    return *this;
}
Tween& Tween::join(Tween t) {
    SLOT_OR_RETURN(*this);
    // lastAt already includes the previous item's delay, and this child's own is added on top:
    // after an item that began at 1.5, a child delayed by 0.2 begins at 1.7. insert updates lastAt
    // too, so the next join lines up with this child.
    insert(s->lastAt, t);  // starts together with the last appended item
    return *this;
}
Tween& Tween::appendInterval(float seconds) {
    SLOT_OR_RETURN(*this);
    // lastAt stays put, so a join after the interval still lines up with the item before it. A
    // trailing interval holds back the end of the cycle.
    if (s->isSequence) s->length += std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::appendCallback(InlineFunction<void()> fn) {
    SLOT_OR_RETURN(*this);
    if (!s->isSequence) return *this;
    TweenManager::Item item;
    // A callback takes no time: length is unchanged, and whatever is appended next begins at the
    // same moment.
    item.at = s->length;
    item.callback = std::move(fn);
    s->items.push_back(std::move(item));
    return *this;
}

void Tween::kill(bool complete) {
    SLOT_OR_RETURN();
    (void)s;
    m_->finish(index_, complete);
}
// Only frameUpdate looks at this flag, so a paused animation keeps its remaining delay as well,
// and a child inside a sequence goes on moving with its parent.
void Tween::pause() {
    SLOT_OR_RETURN();
    s->playing = false;
}
void Tween::play() {
    SLOT_OR_RETURN();
    s->playing = true;
}
bool Tween::isActive() const {
    return m_ && m_->slot(*this) != nullptr;
}
bool Tween::isPlaying() const {
    auto* s = m_ ? m_->slot(*this) : nullptr;
    return s && s->playing;
}
float Tween::duration() const {
    auto* s = m_ ? m_->slot(*this) : nullptr;
    return s ? (s->isSequence ? s->length : s->duration) : 0;
}
#undef SLOT_OR_RETURN

// ---- manager ---------------------------------------------------------------------------------

TweenManager::TweenManager(World& w) : world_(w) {
    slots_.reserve(1024);
    free_.reserve(1024);
    order_.reserve(1024);
    // Room for the sequences a screen runs at once; more are made, and then kept, as needed.
    constexpr int kSpareSequences = 16;
    // This capacity is also the limit: release keeps a finished timeline only while there is room,
    // so the list never reallocates.
    spareItems_.reserve(1024);
    for (int k = 0; k < kSpareSequences; ++k) spareItems_.emplace_back().reserve(kSequenceRoom);
}

// The pointer is good only until slots_ grows, which starting an animation can cause.
TweenManager::Slot* TweenManager::slot(const Tween& t) {
    return current(t.index_, t.gen_) ? &slots_[t.index_] : nullptr;
}
const TweenManager::Slot* TweenManager::slot(const Tween& t) const {
    return const_cast<TweenManager*>(this)->slot(t);
}

uint32_t TweenManager::allocate() {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[i];
    // The generation is carried over the reset and raised by one, which is what makes old handles
    // stale. If slot 5 was used at generation 3, its next user gets 4, and a handle holding (5, 3)
    // no longer matches.
    uint32_t gen = s.gen + 1;
    s = Slot{};
    s.gen = gen;
    s.live = true;
    order_.push_back({i, gen});
    ++active_;
    return i;
}

// Ends a slot and, for a sequence, its children, without calling completions. The entry in order_
// stays behind, recognised as stale, until frameUpdate sweeps it out.
void TweenManager::release(uint32_t i) {
    Slot& s = slots_[i];
    if (!s.live) return;
    s.live = false;  // first, so that nothing below reaches it again
    // The generation check skips a child that was ended by itself and whose slot may since belong
    // to another animation.
    for (auto& item : s.items)
        if (item.child != UINT32_MAX && current(item.child, item.childGen)) release(item.child);
    s.get = nullptr;
    s.set = nullptr;
    s.complete = nullptr;
    s.target.reset();
    s.items.clear();
    if (s.items.capacity() > 0 && spareItems_.size() < spareItems_.capacity())
        spareItems_.push_back(std::move(s.items));
    s.items = std::vector<Item>();
    free_.push_back(i);
    --active_;
}

// The current value is not read here but on the first placement. dims is held to 4 because the
// slot's arrays have four floats, and a negative duration becomes 0, which finishes on the first
// update that reaches it.
Tween TweenManager::to(Tracked* target, int dims, Getter get, Setter set,
                       std::initializer_list<float> end, float duration) {
    uint32_t i = allocate();
    Slot& s = slots_[i];
    s.target = target;
    s.hasTarget = target != nullptr;
    s.dims = std::clamp(dims, 1, 4);
    s.get = std::move(get);
    s.set = std::move(set);
    int k = 0;
    for (float v : end)
        if (k < 4) s.end[k++] = v;
    s.duration = std::max(duration, 0.0f);
    return Tween(this, i, s.gen);
}

Tween TweenManager::sequence() {
    uint32_t i = allocate();
    Slot& s = slots_[i];
    s.isSequence = true;
    s.ease = Ease::Linear;
    if (!spareItems_.empty()) {
        s.items = std::move(spareItems_.back());
        spareItems_.pop_back();
    } else {
        s.items.reserve(kSequenceRoom);
    }
    return Tween(this, i, s.gen);
}

float TweenManager::totalDuration(const Slot& s) const {
    float one = s.isSequence ? s.length : s.duration;
    if (s.loops < 0) return std::numeric_limits<float>::infinity();
    return one * static_cast<float>(s.loops);
}

void TweenManager::applyValue(Slot& s, float progress) {
    float e = evaluateEase(s.ease, progress);
    // e may leave 0 to 1 on overshooting curves: from 10 to 20 with e = 1.1 the setter receives
    // 21.
    for (int k = 0; k < s.dims; ++k) s.value[k] = s.start[k] + (s.end[k] - s.start[k]) * e;
    if (s.set) s.set(s.value);
}

// Splits time into a cycle and a position within it. With duration 2 and t = 2.5 the cycle is 1
// and local is 0.5, so progress is 0.25, or 0.75 when a yoyo is on its way back.
bool TweenManager::advanceTo(uint32_t i, float t, bool toEnd) {
    Slot* s = &slots_[i];
    const uint32_t gen = s->gen;
    // Checked before the getter or setter runs, since both may reach into the target.
    if (targetGone(*s)) return true;
    // The start is captured on first placement, so a later item of a sequence starts from where
    // earlier ones left the value. Being done once, it also keeps relative from adding the start
    // again on every loop.
    if (!s->started) {
        s->started = true;
        if (!s->hasFrom && s->get && !s->isSequence) s->get(s->start);
        if (s->relative)
            for (int k = 0; k < s->dims; ++k) s->end[k] += s->start[k];
    }
    const float one = s->isSequence ? s->length : s->duration;
    // Frame times rarely add up to a duration exactly; a hair short counts as there.
    const bool finished = toEnd || t + 1e-5f >= totalDuration(*s);
    int cycle = 0;
    float local = one;
    // A zero length has to be caught here, before the division by it. For a yoyo of two loops the
    // last cycle is 1, which runs backwards, so the animation ends on its start value.
    if (finished || one <= 0) {
        // The end of the last cycle; forever-looping ones end as a forward pass does.
        cycle = s->loops > 0 ? s->loops - 1 : 0;
    } else {
        cycle = static_cast<int>(std::floor(t / one));
        local = t - static_cast<float>(cycle) * one;
    }
    const bool yoyo = s->loopType == LoopType::Yoyo;
    const bool backwards = yoyo && (cycle % 2 == 1);

    if (!s->isSequence) {
        float p = one <= 0 ? 1.0f : local / one;
        // Time is reversed before easing, so the way back retraces the same curve.
        applyValue(*s, backwards ? 1 - p : p);
        return finished;
    }

    // The stored cycle is -1 at first, so there is nothing to close on the first placement. When a
    // long frame jumps over several cycles, only the one that was playing is closed; those between
    // are not placed.
    if (cycle != s->cycle) {
        if (s->cycle >= 0) {
            // Close the cycle that was playing: everything in it reaches its far end (callbacks
            // at the very end fire), then a restart rewinds to the beginning.
            const bool wasBackwards = yoyo && (s->cycle % 2 == 1);
            placeSequence(i, wasBackwards ? 0 : one);
            if (!current(i, gen)) return true;
            if (!yoyo) rewindSequence(i);
            if (!current(i, gen)) return true;
        }
        // Indexed anew because callbacks run while closing may have grown slots_, leaving s
        // dangling.
        slots_[i].cycle = cycle;
    }
    placeSequence(i, backwards ? one - local : local);
    return finished;
}

// Moves the playhead and updates items by comparing their stored state with the new one. For a
// child at 1 lasting 2, a playhead at 2 places it at its own time 1, at 3.5 puts it at its end
// once, and at 4 leaves it alone. Items inside are placed on every call.
void TweenManager::placeSequence(uint32_t i, float at) {
    const uint32_t gen = slots_[i].gen;
    const bool backward = at < slots_[i].placedAt;
    slots_[i].placedAt = at;
    // Moving forward, earlier items are placed first; moving back, later ones: either way the
    // item the playhead is in has the last word on a value that several items animate.
    const size_t n = slots_[i].items.size();
    for (size_t step = 0; step < n; ++step) {
        if (!current(i, gen)) return;  // killed from a callback
        std::vector<Item>& items = slots_[i].items;
        const size_t k = backward ? n - 1 - step : step;
        if (k >= items.size()) continue;
        Item& item = items[k];
        if (item.child == UINT32_MAX) {
            // A callback fires when the playhead crosses it in either direction, so a yoyo
            // sequence fires it again on the way back.
            const int8_t want = at >= item.at ? 1 : -1;
            if (want == item.state) continue;
            item.state = want;
            if (!item.callback) continue;
            // Called from a local: the callback may end this sequence, which clears its items.
            InlineFunction<void()> fn = std::move(item.callback);
            fn();
            // Put back so that later cycles can fire it again. The item is looked up by index
            // because the callback may have appended to this sequence and moved its items.
            if (current(i, gen) && k < slots_[i].items.size())
                slots_[i].items[k].callback = std::move(fn);
            continue;
        }
        if (!current(item.child, item.childGen)) continue;
        const uint32_t child = item.child;
        const Slot& c = slots_[child];
        const float ct = at - item.at;
        const float total = totalDuration(c);
        const int8_t want = ct <= 0 ? -1 : (ct >= total ? 1 : 0);
        if (want == 0) {
            item.state = 0;
            advanceTo(child, ct);
        } else if (want != item.state) {
            // A child skipped over within a single frame still gets its start captured and its end
            // value written. Going back, a child that never started is left alone, as placing it
            // would capture a start and write a value.
            item.state = want;
            if (want == 1)
                advanceTo(child, total, true);
            else if (c.started)
                advanceTo(child, 0);
        }
    }
}

// Returns started children to their beginning for the next cycle and resets callbacks without
// firing them. It goes from last to first so that the earliest item writes last: after moves 0 to
// 5 and 5 to 8, the value is set to 5 and then to 0.
void TweenManager::rewindSequence(uint32_t i) {
    const uint32_t gen = slots_[i].gen;
    const size_t n = slots_[i].items.size();
    for (size_t step = 0; step < n; ++step) {
        if (!current(i, gen)) return;
        std::vector<Item>& items = slots_[i].items;
        const size_t k = n - 1 - step;
        if (k >= items.size()) continue;
        Item& item = items[k];
        if (item.state == -1) continue;
        item.state = -1;
        if (item.child != UINT32_MAX && current(item.child, item.childGen) &&
            slots_[item.child].started)
            advanceTo(item.child, 0);
    }
    // Without this the next placement, early in the new cycle, would look like a move backwards
    // from the old end.
    if (current(i, gen)) slots_[i].placedAt = 0;
}

// Ends an animation early, by handle or by tag. If the target is gone, there is neither a jump to
// the end nor a completion.
void TweenManager::finish(uint32_t i, bool callComplete) {
    Slot& s = slots_[i];
    if (!s.live || s.killed) return;
    // Set before anything else runs, so a callback fired by the jump to the end that kills this
    // animation again returns at once.
    s.killed = true;
    const uint32_t gen = s.gen;
    InlineFunction<void()> fn;
    if (callComplete && !targetGone(s)) {
        advanceTo(i, 0, true);
        if (!current(i, gen)) return;
        fn = std::move(slots_[i].complete);
    }
    // The completion was moved out first because release clears it. Calling it last means it finds
    // the handle inactive and may start new animations, even in this slot.
    release(i);
    if (fn) fn();
}

// The argument is unused: both scaled and unscaled times come from the world's clock, and each
// animation picks one.
void TweenManager::frameUpdate(float) {
    const Clock& c = world_.clock();
    // Animations made during this pass start next frame.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        // Copied, not referenced, because callbacks may start animations and make order_
        // reallocate.
        const Entry e = order_[k];
        if (!current(e.index, e.gen)) continue;
        Slot* s = &slots_[e.index];
        if (s->inSequence || s->killed) continue;
        if (targetGone(*s)) {
            release(e.index);
            continue;
        }
        if (!s->playing) continue;
        float dt = s->unscaled ? c.unscaledDeltaTime : c.deltaTime;
        if (s->delayLeft > 0) {
            s->delayLeft -= dt;
            if (s->delayLeft > 0) continue;
            // Time left over from the delay goes to the animation: with 0.1 remaining and a frame
            // of 0.25, it advances by 0.15 at once.
            dt = -s->delayLeft;
            s->delayLeft = 0;
        }
        s->elapsed += dt;
        const bool done = advanceTo(e.index, static_cast<float>(s->elapsed));
        // The setter or a callback may have ended this animation or moved the slots, hence the
        // check and the new lookup.
        if (!current(e.index, e.gen)) continue;
        s = &slots_[e.index];
        if (!done || s->killed) continue;
        s->killed = true;
        auto fn = std::move(s->complete);
        release(e.index);
        if (fn) fn();
    }
    // Removal waits until the pass is over, so indices stay valid during it. Children go too, as
    // their sequence drives them.
    std::erase_if(order_, [this](const Entry& e) {
        return !current(e.index, e.gen) || slots_[e.index].inSequence;
    });
}

// Visits live top-level animations and returns how many were acted on. Children of a sequence are
// passed over, so a tag on a child is not found; it belongs on the sequence.
template <class Pred, class Act>
int TweenManager::forEachTop(Pred pred, Act act) {
    int count = 0;
    const size_t n = order_.size();  // not the ones that completions make
    for (size_t k = 0; k < n; ++k) {
        const Entry e = order_[k];
        if (!current(e.index, e.gen)) continue;
        Slot& s = slots_[e.index];
        if (s.inSequence || s.killed || !pred(s)) continue;
        act(e.index);
        ++count;
    }
    return count;
}

int TweenManager::killByTag(std::string_view tag, bool complete) {
    // An animation ended by the completion of an earlier one is stale by its turn, and is not
    // counted.
    return forEachTop([&](const Slot& s) { return s.tag == tag; },
                      [&](uint32_t i) { finish(i, complete); });
}

int TweenManager::pauseByTag(std::string_view tag) {
    return forEachTop([&](const Slot& s) { return s.tag == tag; },
                      [&](uint32_t i) { slots_[i].playing = false; });
}

int TweenManager::playByTag(std::string_view tag) {
    return forEachTop([&](const Slot& s) { return s.tag == tag; },
                      [&](uint32_t i) { slots_[i].playing = true; });
}

// ---- shorthands ------------------------------------------------------------------------------

TweenManager& tweens() {
    // Looked up on each call, so the shorthands add to whichever world is current at that moment.
    return World::current().system<TweenManager>();
}
Tween sequence() {
    return tweens().sequence();
}

// The lambdas hold a bare pointer. Passing the object as target as well is what stops them from
// running once it is destroyed, so it must not be null.
Tween tweenMove(GameObject* o, Vec2 to, float duration) {
    return tweens().to(
        o, 2,
        [o](float* v) {
            auto p = o->transform().position();
            v[0] = p.x;
            v[1] = p.y;
        },
        [o](const float* v) {
            o->transform().setPosition(Vec2{v[0], v[1]});
        },
        {to.x, to.y}, duration);
}
Tween tweenLocalMove(GameObject* o, Vec2 to, float duration) {
    return tweens().to(
        o, 2,
        [o](float* v) {
            auto p = o->transform().localPosition();
            v[0] = p.x;
            v[1] = p.y;
        },
        [o](const float* v) {
            o->transform().setLocalPosition(Vec2{v[0], v[1]});
        },
        {to.x, to.y}, duration);
}
Tween tweenScale(GameObject* o, Vec2 to, float duration) {
    return tweens().to(
        o, 2,
        [o](float* v) {
            auto s = o->transform().localScale();
            v[0] = s.x;
            v[1] = s.y;
        },
        [o](const float* v) {
            o->transform().setLocalScale(Vec2{v[0], v[1]});
        },
        {to.x, to.y}, duration);
}
// Degrees are blended as plain numbers, without seeking the shorter way round: from 350 to 10 it
// turns back through 340 degrees.
Tween tweenLocalRotate(GameObject* o, float degrees, float duration) {
    return tweens().to(
        o, 1, [o](float* v) { v[0] = o->transform().localRotation(); },
        [o](const float* v) { o->transform().setLocalRotation(v[0]); }, {degrees}, duration);
}
// With a null target nothing ends the animation early, so whatever get and set refer to must
// outlive it.
Tween tweenFloat(Tracked* target, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
    return tweens().to(
        target, 1, [get = std::move(get)](float* v) { v[0] = get(); },
        [set = std::move(set)](const float* v) { set(v[0]); }, {to}, duration);
}
Tween tweenVec2(Tracked* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration) {
    return tweens().to(
        target, 2,
        [get = std::move(get)](float* v) {
            Vec2 p = get();
            v[0] = p.x;
            v[1] = p.y;
        },
        [set = std::move(set)](const float* v) {
            set(Vec2{v[0], v[1]});
        },
        {to.x, to.y}, duration);
}
// All four channels are blended separately, and an overshooting curve can hand set values beyond
// the end colour.
Tween tweenColor(Tracked* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration) {
    return tweens().to(
        target, 4,
        [get = std::move(get)](float* v) {
            Color c = get();
            v[0] = c.r;
            v[1] = c.g;
            v[2] = c.b;
            v[3] = c.a;
        },
        [set = std::move(set)](const float* v) {
            set(Color{v[0], v[1], v[2], v[3]});
        },
        {to.r, to.g, to.b, to.a}, duration);
}
Tween tweenAlpha(Tracked* target, std::function<Color()> get, std::function<void(Color)> set,
                 float to, float duration) {
    return tweens().to(
        target, 1, [get](float* v) { v[0] = get().a; },
        [get, set = std::move(set)](const float* v) { set(get().withAlpha(v[0])); }, {to},
        duration);
}

Tween tweenAlpha(Tracked* target, Color* color, float to, float duration) {
    // One pointer each: both fit in std::function's own room.
    return tweens().to(
        target, 1, [color](float* v) { v[0] = color->a; },
        [color](const float* v) { color->a = v[0]; }, {to}, duration);
}

}  // namespace eng
