#pragma once
// Re-points references of copied components: a reference into the source tree of a copy is
// turned into a reference to the matching part of the new tree; others stay as they are.
// Every Ref is re-pointed on its own (see RefCopy); a component uses the Remapper by hand only
// for what is not a Ref, such as a raw pointer it keeps into its own tree.
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Remapper {
  public:
    void add(const Tracked* from, Tracked* to) { map_[from] = to; }
    // The copy of `from`, or null when it is not part of the copied tree (a RefCopy::Lookup
    // with the Remapper as context).
    static Tracked* find(const Tracked* from, const void* remapper) {
        const auto& map = static_cast<const Remapper*>(remapper)->map_;
        auto it = map.find(from);
        return it == map.end() ? nullptr : it->second;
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
    template <class T>
    T* lookup(T* p) const {
        auto it = map_.find(static_cast<const Tracked*>(p));
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }
    std::unordered_map<const Tracked*, Tracked*> map_;
};

}  // namespace eng
