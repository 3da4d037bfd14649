#pragma once
// Re-points references of copied components: a reference into the source tree of a copy is
// turned into a reference to the matching part of the new tree; others stay as they are.
// Every Ref is re-pointed on its own (see RefCopy); a component uses the Remapper by hand only
// for what is not a Ref, such as a raw pointer it keeps into its own tree.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Remapper {
  public:
    // A copy adds every pair first (each source once) and only then looks up: the pairs are
    // kept in a flat list, sorted on the first look-up, where a hash map would allocate a node
    // for each.
    void add(const Tracked* from, Tracked* to) {
        pairs_.push_back({from, to});
        sorted_ = false;
    }
    void clear() {
        pairs_.clear();
        sorted_ = true;
    }
    // The copy of `from`, or null when it is not part of the copied tree (a RefCopy::Lookup
    // with the Remapper as context).
    static Tracked* find(const Tracked* from, const void* remapper) {
        return static_cast<const Remapper*>(remapper)->copyOf(from);
    }

    template <class T>
    void operator()(Ref<T>& r) const {
        if (T* p = r.get()) r = lookup(p);
    }
    template <class T>
    void operator()(T*& p) const {
        if (p) p = lookup(p);
    }
    template <class T>
    void operator()(std::vector<T>& list) const {
        for (auto& r : list) (*this)(r);
    }

  private:
    struct Pair {
        const Tracked* from;
        Tracked* to;
    };
    Tracked* copyOf(const Tracked* from) const {
        constexpr std::less<const Tracked*> before;
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end(),
                      [&](const Pair& a, const Pair& b) { return before(a.from, b.from); });
            sorted_ = true;
        }
        auto it =
            std::lower_bound(pairs_.begin(), pairs_.end(), from,
                             [&](const Pair& p, const Tracked* f) { return before(p.from, f); });
        return it != pairs_.end() && it->from == from ? it->to : nullptr;
    }
    template <class T>
    T* lookup(T* p) const {
        Tracked* to = copyOf(static_cast<const Tracked*>(p));
        return to ? static_cast<T*>(to) : p;
    }
    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

}  // namespace eng
