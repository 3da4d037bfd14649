#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

// ---- handle ----------------------------------------------------------------------------------

#define SLOT_OR_RETURN(ret)         \
    auto* s = m_ ? m_->slot(*this) : nullptr; \
    if (!s) return ret;

Tween& Tween::ease(Ease e) {
    SLOT_OR_RETURN(*this);
    s->ease = e;
    return *this;
}
Tween& Tween::delay(float seconds) {
    SLOT_OR_RETURN(*this);
    s->delay = s->delayLeft = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    SLOT_OR_RETURN(*this);
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    SLOT_OR_RETURN(*this);
    s->complete = std::move(fn);
    return *this;
}
Tween& Tween::tag(std::string_view t) {
    SLOT_OR_RETURN(*this);
    s->tag = t;
    return *this;
}
Tween& Tween::unscaled(bool on) {
    SLOT_OR_RETURN(*this);
    s->unscaled = on;
    return *this;
}
Tween& Tween::relative(bool on) {
    SLOT_OR_RETURN(*this);
    s->relative = on;
    return *this;
}
Tween& Tween::from(std::initializer_list<float> values) {
    SLOT_OR_RETURN(*this);
    int k = 0;
    for (float v : values)
        if (k < 4) s->start[k++] = v;
    s->hasFrom = true;
    return *this;
}

Tween& Tween::insert(float at, Tween t) {
    SLOT_OR_RETURN(*this);
    auto* c = m_->slot(t);
    if (!s->isSequence || !c || c->inSequence || c == s) return *this;
    c->inSequence = true;
    float begin = at + c->delay;
    TweenManager::Item item;
    item.at = begin;
    item.child = t.index_;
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
    insert(s->lastAt, t);  // starts together with the last appended item
    return *this;
}
Tween& Tween::appendInterval(float seconds) {
    SLOT_OR_RETURN(*this);
    if (s->isSequence) s->length += std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::appendCallback(std::function<void()> fn) {
    SLOT_OR_RETURN(*this);
    if (!s->isSequence) return *this;
    TweenManager::Item item;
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
void Tween::pause() {
    SLOT_OR_RETURN();
    s->playing = false;
}
void Tween::play() {
    SLOT_OR_RETURN();
    s->playing = true;
}
bool Tween::isActive() const { return m_ && m_->slot(*this) != nullptr; }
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
}

TweenManager::Slot* TweenManager::slot(const Tween& t) {
    if (t.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[t.index_];
    return (s.live && s.gen == t.gen_) ? &s : nullptr;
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
    uint32_t gen = s.gen + 1;
    std::vector<Item> keep = std::move(s.items);  // keeps its capacity for reuse
    keep.clear();
    s = Slot{};
    s.items = std::move(keep);
    s.gen = gen;
    s.live = true;
    order_.push_back(i);
    ++active_;
    return i;
}

void TweenManager::release(uint32_t i) {
    Slot& s = slots_[i];
    if (!s.live) return;
    for (auto& item : s.items)
        if (item.child != UINT32_MAX) release(item.child);
    s.live = false;
    s.get = nullptr;
    s.set = nullptr;
    s.complete = nullptr;
    s.target.reset();
    s.items.clear();
    free_.push_back(i);
    --active_;
}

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
    return Tween(this, i, s.gen);
}

float TweenManager::totalDuration(const Slot& s) const {
    float one = s.isSequence ? s.length : s.duration;
    if (s.loops < 0) return std::numeric_limits<float>::infinity();
    return one * static_cast<float>(s.loops);
}

void TweenManager::applyValue(Slot& s, float progress) {
    float e = evaluateEase(s.ease, progress);
    for (int k = 0; k < s.dims; ++k) s.value[k] = s.start[k] + (s.end[k] - s.start[k]) * e;
    if (s.set) s.set(s.value);
}

bool TweenManager::advanceTo(uint32_t i, float t) {
    Slot* s = &slots_[i];
    if (targetGone(*s)) return true;
    if (!s->started) {
        s->started = true;
        if (!s->hasFrom && s->get && !s->isSequence) s->get(s->start);
        if (s->relative)
            for (int k = 0; k < s->dims; ++k) s->end[k] += s->start[k];
    }
    const float one = s->isSequence ? s->length : s->duration;
    const float total = totalDuration(*s);
    const bool finished = t >= total;
    int cycle = 0;
    float local;
    if (one <= 0) {
        local = 0;
        cycle = s->loops > 0 ? s->loops - 1 : 0;
    } else if (finished) {
        cycle = s->loops - 1;
        local = one;
    } else {
        cycle = static_cast<int>(std::floor(t / one));
        local = t - static_cast<float>(cycle) * one;
    }
    const bool backwards = s->loopType == LoopType::Yoyo && (cycle % 2 == 1);

    if (!s->isSequence) {
        float p = one <= 0 ? 1.0f : local / one;
        applyValue(*s, backwards ? 1 - p : p);
        return finished;
    }

    // Sequence: place every item at its own time within this cycle.
    if (static_cast<float>(cycle) != s->elapsed) {  // elapsed holds the cycle last placed
        for (auto& item : s->items) item.fired = false;
        s->elapsed = static_cast<float>(cycle);
    }
    float at = backwards ? one - local : local;
    for (size_t k = 0; k < slots_[i].items.size(); ++k) {
        Item& item = slots_[i].items[k];
        if (item.child == UINT32_MAX) {
            if (!item.fired && at >= item.at) {
                item.fired = true;
                auto fn = item.callback;
                if (fn) fn();
            }
            continue;
        }
        Slot& c = slots_[item.child];
        if (!c.live) continue;
        float childT = at - item.at;
        if (childT < 0 && !c.started) continue;
        advanceTo(item.child, std::clamp(childT, 0.0f, totalDuration(c)));
    }
    return finished;
}

void TweenManager::finish(uint32_t i, bool callComplete) {
    Slot& s = slots_[i];
    if (!s.live || s.killed) return;
    s.killed = true;
    std::function<void()> fn;
    if (callComplete && !targetGone(s)) {
        float total = totalDuration(s);
        if (std::isinf(total)) total = s.isSequence ? s.length : s.duration;
        advanceTo(i, total);
        fn = std::move(slots_[i].complete);
    }
    release(i);
    if (fn) fn();
}

void TweenManager::frameUpdate(float) {
    const Clock& c = world_.clock();
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = order_[k];
        Slot* s = &slots_[i];
        if (!s->live || s->inSequence || s->killed) continue;
        if (targetGone(*s)) {
            release(i);
            continue;
        }
        if (!s->playing) continue;
        float dt = s->unscaled ? c.unscaledDeltaTime : c.deltaTime;
        if (s->delayLeft > 0) {
            s->delayLeft -= dt;
            if (s->delayLeft > 0) continue;
            dt = -s->delayLeft;
            s->delayLeft = 0;
        }
        float t = s->isSequence ? s->cursor + dt : s->elapsed + dt;
        if (s->isSequence)
            s->cursor = t;
        else
            s->elapsed = t;
        if (advanceTo(i, t)) {
            s = &slots_[i];
            if (!s->live || s->killed) continue;
            s->killed = true;
            auto fn = std::move(s->complete);
            release(i);
            if (fn) fn();
        }
    }
    std::erase_if(order_, [this](uint32_t i) {
        const Slot& s = slots_[i];
        return !s.live || s.inSequence;
    });
}

int TweenManager::killByTag(std::string_view tag, bool complete) {
    int count = 0;
    for (size_t k = 0; k < order_.size(); ++k) {
        uint32_t i = order_[k];
        if (slots_[i].live && !slots_[i].inSequence && !slots_[i].killed && slots_[i].tag == tag) {
            finish(i, complete);
            ++count;
        }
    }
    return count;
}

int TweenManager::pauseByTag(std::string_view tag) {
    int count = 0;
    for (uint32_t i : order_)
        if (slots_[i].live && slots_[i].tag == tag) {
            slots_[i].playing = false;
            ++count;
        }
    return count;
}

int TweenManager::playByTag(std::string_view tag) {
    int count = 0;
    for (uint32_t i : order_)
        if (slots_[i].live && slots_[i].tag == tag) {
            slots_[i].playing = true;
            ++count;
        }
    return count;
}

int TweenManager::killByTarget(const Tracked* target, bool complete) {
    int count = 0;
    for (size_t k = 0; k < order_.size(); ++k) {
        uint32_t i = order_[k];
        if (slots_[i].live && !slots_[i].inSequence && !slots_[i].killed &&
            slots_[i].target.get() == target) {
            finish(i, complete);
            ++count;
        }
    }
    return count;
}

void TweenManager::killAll() {
    for (size_t k = 0; k < order_.size(); ++k)
        if (slots_[order_[k]].live && !slots_[order_[k]].inSequence) release(order_[k]);
}

// ---- shorthands ------------------------------------------------------------------------------

TweenManager& tweens() { return World::current().system<TweenManager>(); }
Tween sequence() { return tweens().sequence(); }

Tween tweenMove(GameObject* o, Vec2 to, float duration) {
    return tweens().to(
        o, 2, [o](float* v) { auto p = o->transform().position(); v[0] = p.x; v[1] = p.y; },
        [o](const float* v) { o->transform().setPosition(Vec2{v[0], v[1]}); }, {to.x, to.y}, duration);
}
Tween tweenLocalMove(GameObject* o, Vec2 to, float duration) {
    return tweens().to(
        o, 2, [o](float* v) { auto p = o->transform().localPosition(); v[0] = p.x; v[1] = p.y; },
        [o](const float* v) { o->transform().setLocalPosition(Vec2{v[0], v[1]}); }, {to.x, to.y},
        duration);
}
Tween tweenScale(GameObject* o, Vec2 to, float duration) {
    return tweens().to(
        o, 2, [o](float* v) { auto s = o->transform().localScale(); v[0] = s.x; v[1] = s.y; },
        [o](const float* v) { o->transform().setLocalScale(Vec2{v[0], v[1]}); }, {to.x, to.y},
        duration);
}
Tween tweenRotate(GameObject* o, float degrees, float duration) {
    return tweens().to(
        o, 1, [o](float* v) { v[0] = o->transform().rotation(); },
        [o](const float* v) { o->transform().setRotation(v[0]); }, {degrees}, duration);
}
Tween tweenLocalRotate(GameObject* o, float degrees, float duration) {
    return tweens().to(
        o, 1, [o](float* v) { v[0] = o->transform().localRotation(); },
        [o](const float* v) { o->transform().setLocalRotation(v[0]); }, {degrees}, duration);
}
Tween tweenFloat(Tracked* target, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
    return tweens().to(
        target, 1, [get = std::move(get)](float* v) { v[0] = get(); },
        [set = std::move(set)](const float* v) { set(v[0]); }, {to}, duration);
}
Tween tweenVec2(Tracked* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration) {
    return tweens().to(
        target, 2, [get = std::move(get)](float* v) { Vec2 p = get(); v[0] = p.x; v[1] = p.y; },
        [set = std::move(set)](const float* v) { set(Vec2{v[0], v[1]}); }, {to.x, to.y}, duration);
}
Tween tweenColor(Tracked* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration) {
    return tweens().to(
        target, 4,
        [get = std::move(get)](float* v) { Color c = get(); v[0] = c.r; v[1] = c.g; v[2] = c.b; v[3] = c.a; },
        [set = std::move(set)](const float* v) { set(Color{v[0], v[1], v[2], v[3]}); },
        {to.r, to.g, to.b, to.a}, duration);
}
Tween tweenAlpha(Tracked* target, std::function<Color()> get, std::function<void(Color)> set,
                 float to, float duration) {
    return tweens().to(
        target, 1, [get](float* v) { v[0] = get().a; },
        [get, set = std::move(set)](const float* v) { set(get().withAlpha(v[0])); }, {to}, duration);
}

}  // namespace eng
