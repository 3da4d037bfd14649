#pragma once
// Weak references to engine-owned things (objects, components). A Ref reads as null once what it
// points to has been deleted, so game code can keep references to objects that may be destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Tracked;

// Shared liveness record; counted by hand because everything runs on the main thread.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;
    const Tracked* owner = nullptr;  // what the token tells the life of
};

// Base of everything a Ref may point to.
class Tracked {
  public:
    Tracked() : token_(newToken(this)) {}
    Tracked(const Tracked&) : token_(newToken(this)) {}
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
    // Tokens are made and dropped by the thousand as a scene is built and torn down: they come
    // from blocks of many, kept on free lists, rather than one allocation each.
    static LifeToken* newToken(const Tracked* owner);
    LifeToken* token_;
};

// Notes every Ref copied or assigned on this thread while it is open, so that a template copy
// can re-point the references of its components without each component listing them: a field
// that is a Ref (directly, in a list, in a struct, anywhere in what the component's copy
// constructor copies) is re-pointed by being copied at all. World::instantiate opens one around
// the copying of a tree. Refs destroyed while it is open are forgotten again, so temporaries
// made during a copy leave nothing behind.
class RefCopy {
  public:
    // Maps a thing of the copied tree to its copy, or returns null for anything else.
    using Lookup = Tracked* (*)(const Tracked* from, const void* context);

    RefCopy();
    ~RefCopy();
    RefCopy(const RefCopy&) = delete;
    RefCopy& operator=(const RefCopy&) = delete;

    // The copy open on this thread, or null.
    static RefCopy* open() { return open_; }

    // Re-points every noted Ref whose target `lookup` maps, then forgets them all.
    void repoint(Lookup lookup, const void* context);
    size_t noted() const { return noted_.size(); }

    // Used by Ref.
    using Repoint = void (*)(void* ref, Lookup lookup, const void* context);
    void note(void* ref, Repoint repoint) { noted_.push_back({ref, repoint}); }
    void forget(const void* ref);

  private:
    struct Noted {
        void* ref;
        Repoint repoint;
    };
    std::vector<Noted> noted_;
    RefCopy* outer_;
    static thread_local RefCopy* open_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        reset(p);
        noteCopy();
    }
    Ref(const Ref& o) {
        copy(o);
        noteCopy();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        reset(o.get());
        noteCopy();
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            clear();
            copy(o);
        }
        noteCopy();
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        noteCopy();
        return *this;
    }
    ~Ref() {
        if (RefCopy* open = RefCopy::open()) open->forget(this);
        clear();
    }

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
    void noteCopy() {
        if (RefCopy* open = RefCopy::open()) open->note(this, &Ref::repointNoted);
    }
    // Works on incomplete types (a Ref field may name a class only declared): the target is
    // found through its token, and the copy, being of the same class, holds the T part at the
    // same offset from its Tracked part.
    static void repointNoted(void* self, RefCopy::Lookup lookup, const void* context) {
        Ref& r = *static_cast<Ref*>(self);
        if (!r.get()) return;
        const Tracked* from = r.token_->owner;
        Tracked* to = lookup(from, context);
        if (!to) return;
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(r.ptr_) - reinterpret_cast<const char*>(from);
        T* p = reinterpret_cast<T*>(reinterpret_cast<char*>(to) + offset);
        r.clear();
        r.ptr_ = p;
        r.token_ = to->lifeToken();
        ++r.token_->refs;
    }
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
