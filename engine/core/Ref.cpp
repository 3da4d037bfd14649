#include "engine/core/Ref.h"

#include <cstddef>

namespace eng {

void Tracked::release(LifeToken* t) {
    if (t && --t->refs == 0) delete t;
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
