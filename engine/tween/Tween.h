#pragma once
// Value animations: a value (1 to 4 floats, read and written through a getter and setter) moves
// from its current value to a target over a duration with an easing, optionally after a delay,
// looping, or placed in a sequence. Animations carrying a text tag can be stopped, paused and
// resumed together; an animation ends quietly when its target is destroyed.
//
//   eng::tweenMove(obj, {0, 3}, 0.5f).ease(eng::Ease::OutBack).tag("hud").onComplete([] {...});
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

class TweenManager;

// A handle to a running animation or sequence; stale handles are harmless.
class Tween {
  public:
    Tween() = default;
    Tween(TweenManager* m, uint32_t index, uint32_t gen) : m_(m), index_(index), gen_(gen) {}

    Tween& ease(Ease e);
    Tween& delay(float seconds);
    // count < 0 loops forever; count 1 plays once.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    Tween& onComplete(InlineFunction<void()> fn);
    Tween& tag(std::string_view t);
    // Runs on real time: keeps going while the game's time scale is 0.
    Tween& unscaled(bool on = true);
    // The target is added to the start value instead of replacing it.
    Tween& relative(bool on = true);
    // Starts from this value instead of the current one.
    Tween& from(std::initializer_list<float> values);

    // Sequences: the handle must come from sequence().
    Tween& append(Tween t);
    Tween& join(Tween t);
    Tween& appendInterval(float seconds);
    Tween& appendCallback(InlineFunction<void()> fn);
    Tween& insert(float at, Tween t);

    void kill(bool complete = false);
    void pause();
    void play();
    bool isActive() const;
    bool isPlaying() const;
    float duration() const;  // one loop, without delay

    uint32_t index() const { return index_; }

  private:
    friend class TweenManager;
    TweenManager* m_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

class TweenManager : public WorldSystem {
  public:
    static constexpr int kOrder = 200;
    explicit TweenManager(World& w);

    // Kept inside the slot: starting an animation allocates nothing.
    using Getter = InlineFunction<void(float*)>;
    using Setter = InlineFunction<void(const float*)>;
    // A value of dims floats owned by target (null: no owner), read by get, written by set.
    Tween to(Tracked* target, int dims, Getter get, Setter set, std::initializer_list<float> end,
             float duration);
    Tween sequence();

    // Stops every animation carrying the tag (complete: jump to the end and call completions).
    int killByTag(std::string_view tag, bool complete = false);
    int pauseByTag(std::string_view tag);
    int playByTag(std::string_view tag);
    size_t activeCount() const { return active_; }

    void frameUpdate(float dt) override;

  private:
    friend class Tween;
    // A tween's tag, held in the slot: every tag the game uses fits, so tagging an animation
    // in play allocates nothing; a longer one is kept on the heap.
    class Tag {
      public:
        void assign(std::string_view t) {
            if (t.size() <= kInline) {
                std::copy(t.begin(), t.end(), inline_);
                size_ = static_cast<uint8_t>(t.size());
                spill_.clear();
            } else {
                size_ = kSpilled;
                spill_.assign(t);
            }
        }
        void clear() { assign({}); }
        std::string_view view() const {
            return size_ == kSpilled ? std::string_view(spill_) : std::string_view(inline_, size_);
        }
        bool operator==(std::string_view t) const { return view() == t; }

      private:
        static constexpr size_t kInline = 40;
        static constexpr uint8_t kSpilled = 0xFF;
        char inline_[kInline]{};
        uint8_t size_ = 0;
        std::string spill_;
    };
    static constexpr size_t kSequenceRoom = 8;  // items a sequence holds before it grows
    struct Item {                               // one entry of a sequence's timeline
        float at = 0;
        uint32_t child = UINT32_MAX;  // tween slot, or none for a callback
        uint32_t childGen = 0;
        InlineFunction<void()> callback;  // held in the item: appending one allocates nothing
        int8_t state = -1;  // where the playhead last left it: -1 before, 0 inside, 1 after
    };
    struct Slot {
        uint32_t gen = 0;
        bool live = false, playing = true, inSequence = false, isSequence = false;
        bool started = false, unscaled = false, relative = false, hasFrom = false, killed = false;
        Ref<Tracked> target;
        bool hasTarget = false;
        int dims = 1;
        float start[4]{}, end[4]{}, value[4]{};
        Getter get;
        Setter set;
        Ease ease = Ease::OutQuad;
        float duration = 0, delay = 0, delayLeft = 0;
        double elapsed = 0;  // double: frame times add up without drift
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        InlineFunction<void()> complete;
        Tag tag;
        std::vector<Item> items;  // sequences only
        float length = 0;         // sequences: end of the last item
        float lastAt = 0;         // sequences: start of the last appended item
        float placedAt = 0;       // sequences: playhead within the cycle last placed
        int cycle = -1;           // sequences: the cycle last placed
    };
    struct Entry {  // a top-level animation, in creation order
        uint32_t index, gen;
    };
    Slot* slot(const Tween& t);
    const Slot* slot(const Tween& t) const;
    bool current(uint32_t i, uint32_t gen) const {
        return i < slots_.size() && slots_[i].live && slots_[i].gen == gen;
    }
    uint32_t allocate();
    void release(uint32_t i);
    // Places a slot at local time t (seconds from its start), or at its very end; returns true
    // when finished.
    bool advanceTo(uint32_t i, float t, bool toEnd = false);
    void placeSequence(uint32_t i, float at);
    void rewindSequence(uint32_t i);
    void applyValue(Slot& s, float progress);
    void finish(uint32_t i, bool callComplete);
    bool targetGone(const Slot& s) const { return s.hasTarget && !s.target; }
    float totalDuration(const Slot& s) const;
    template <class Pred, class Act>
    int forEachTop(Pred pred, Act act);

    World& world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Entry> order_;
    // Timelines of ended sequences, cleared with their room kept, for the next sequence made:
    // a sequence started in play (a guide's looping tap) then allocates nothing.
    std::vector<std::vector<Item>> spareItems_;
    size_t active_ = 0;
};

// Shorthands for the common targets.
TweenManager& tweens();
Tween tweenMove(GameObject* o, Vec2 to, float duration);       // world position
Tween tweenLocalMove(GameObject* o, Vec2 to, float duration);  // local position
Tween tweenScale(GameObject* o, Vec2 to, float duration);
Tween tweenLocalRotate(GameObject* o, float degrees, float duration);
Tween tweenFloat(Tracked* target, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration);
Tween tweenVec2(Tracked* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration);
Tween tweenColor(Tracked* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration);
// Alpha of a colour reached through get/set.
Tween tweenAlpha(Tracked* target, std::function<Color()> get, std::function<void(Color)> set,
                 float to, float duration);
// Alpha of the colour at `color`, a member of `target` (a sprite's or a text's colour). Makes
// nothing on the heap once the manager's slots have grown, unlike the get/set form.
Tween tweenAlpha(Tracked* target, Color* color, float to, float duration);
Tween sequence();

}  // namespace eng
