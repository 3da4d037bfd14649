#pragma once
// Weak references to engine-owned things (objects, components). A Ref reads as null once what it
// points to has been deleted, so game code can keep references to objects that may be destroyed.
#include <cstdint>
#include <type_traits>

namespace eng {

// Shared liveness record; counted by hand because everything runs on the main thread.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;
};

// Base of everything a Ref may point to.
class Tracked {
  public:
    Tracked() : token_(new LifeToken) {}
    Tracked(const Tracked&) : token_(new LifeToken) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() {
        token_->alive = false;
        release(token_);
    }
    LifeToken* lifeToken() const { return token_; }
    // Out of line on purpose: with the delete inlined, GCC's optimiser reports a use after free
    // that cannot happen (the count guards it).
    static void release(LifeToken* t);

  private:
    LifeToken* token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref(const Ref& o) { copy(o); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        reset(o.get());
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            clear();
            copy(o);
        }
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    ~Ref() { clear(); }

    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* p = nullptr) {
        clear();
        if (p) {
            ptr_ = p;
            token_ = static_cast<const Tracked*>(p)->lifeToken();
            ++token_->refs;
        }
    }

  private:
    void copy(const Ref& o) {
        ptr_ = o.ptr_;
        token_ = o.token_;
        if (token_) ++token_->refs;
    }
    void clear() {
        Tracked::release(token_);
        token_ = nullptr;
        ptr_ = nullptr;
    }
    T* ptr_ = nullptr;
    LifeToken* token_ = nullptr;
};

}  // namespace eng
