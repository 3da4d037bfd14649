#include "engine/core/Ref.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace eng {

namespace {

// Each thread keeps its own free list: a token may be made on one thread and dropped on
// another, and then serves that one. The blocks are listed once for all threads and never
// handed back (a scene's worth of tokens is made again by the next scene).
class TokenPool {
  public:
    LifeToken* take() {
        if (!free_) refill();
        Slot* s = free_;
        free_ = s->next;
        return new (s->token) LifeToken{};
    }
    void give(LifeToken* t) {
        t->~LifeToken();
        Slot* s = reinterpret_cast<Slot*>(t);
        s->next = free_;
        free_ = s;
    }

  private:
    union Slot {
        Slot* next;
        alignas(LifeToken) unsigned char token[sizeof(LifeToken)];
    };
    static constexpr size_t kBlock = 1024;
    void refill() {
        auto* block = static_cast<Slot*>(::operator new(sizeof(Slot) * kBlock));
        {
            std::lock_guard<std::mutex> lock(blocksLock());
            blocks().push_back(block);
        }
        for (size_t i = kBlock; i-- > 0;) {
            block[i].next = free_;
            free_ = &block[i];
        }
    }
    // Kept for the life of the process (and so never reported as leaked).
    static std::vector<Slot*>& blocks() {
        static auto* all = new std::vector<Slot*>;
        return *all;
    }
    static std::mutex& blocksLock() {
        static auto* lock = new std::mutex;
        return *lock;
    }
    Slot* free_ = nullptr;
};

TokenPool& tokenPool() {
    thread_local TokenPool pool;
    return pool;
}

}  // namespace

LifeToken* Tracked::newToken(const Tracked* owner) {
    LifeToken* t = tokenPool().take();
    t->owner = owner;
    return t;
}

void Tracked::release(LifeToken* t) {
    if (t && --t->refs == 0) tokenPool().give(t);
}

thread_local RefCopy* RefCopy::open_ = nullptr;

RefCopy::RefCopy() : outer_(open_) {
    open_ = this;
}

RefCopy::~RefCopy() {
    open_ = outer_;
}

void RefCopy::forget(const void* ref) {
    // Temporaries die soon after they are made: look from the newest.
    for (size_t i = noted_.size(); i-- > 0;)
        if (noted_[i].ref == ref) noted_.erase(noted_.begin() + static_cast<std::ptrdiff_t>(i));
}

void RefCopy::repoint(Lookup lookup, const void* context) {
    // Re-pointing assigns Refs; closed meanwhile so that it notes nothing new.
    std::vector<Noted> noted;
    noted.swap(noted_);
    RefCopy* self = open_;
    open_ = outer_;
    for (const Noted& n : noted) n.repoint(n.ref, lookup, context);
    open_ = self;
}

}  // namespace eng
