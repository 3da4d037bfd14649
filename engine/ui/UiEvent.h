#pragma once
// A list of callbacks run together (a button's click, a drag's end). Listeners are bindings made
// at run time: a copy of a component (from a template) starts with none, so no copy ever calls
// back into the object it was copied from. Adding or removing listeners while the event runs is
// safe: removed listeners are not called any more, added ones run from the next call on.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class... Args>
class UiEvent {
  public:
    using Fn = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for remove().
    int add(Fn fn) {
        if (!fn) return 0;
        // While a call runs, the running listener must not move in memory: park new ones.
        (depth_ > 0 ? pending_ : slots_).push_back({++lastId_, true, std::move(fn)});
        return lastId_;
    }
    void remove(int id) {
        for (auto* list : {&slots_, &pending_})
            for (auto& s : *list)
                if (s.id == id) s.live = false;
        if (depth_ == 0) compact();
    }
    void clear() {
        for (auto* list : {&slots_, &pending_})
            for (auto& s : *list) s.live = false;
        if (depth_ == 0) compact();
    }
    // Drops every listener and adds this one: a binding that must run once per call however
    // often it is set up.
    int set(Fn fn) {
        clear();
        return add(std::move(fn));
    }
    size_t count() const {
        size_t n = 0;
        for (auto* list : {&slots_, &pending_})
            for (auto& s : *list) n += s.live ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

    void invoke(Args... args) {
        ++depth_;
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) slots_[i].fn(args...);
        if (--depth_ == 0) compact();
    }

  private:
    struct Slot {
        int id;
        bool live;  // removed listeners stay stored until no call is running
        Fn fn;
    };
    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.live; });
        for (auto& s : pending_)
            if (s.live) slots_.push_back(std::move(s));
        pending_.clear();
    }
    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace eng::ui
