#include "engine/store/UnsavedKeys.h"

#include <algorithm>

namespace eng {

void UnsavedKeys::reserve() {
    if (keys_.size() < kRoomKeys) keys_.resize(kRoomKeys);
    for (std::string& k : keys_) k.reserve(kRoomChars);
}

bool UnsavedKeys::contains(std::string_view key) const {
    return std::find(begin(), end(), key) != end();
}

void UnsavedKeys::add(std::string_view key) {
    // A batch holds a handful of keys, a spell of refused writes at most the whole catalogue: a
    // look along the list costs less than keeping an index.
    if (contains(key)) return;
    if (count_ == keys_.size()) keys_.emplace_back();
    keys_[count_++].assign(key);
}

}  // namespace eng
