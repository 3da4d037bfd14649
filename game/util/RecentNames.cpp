/*
 * A ring: names fill the slots in order until all are used, then each new one overwrites the
 * oldest, and the readers count ages from the oldest slot.
 */
#include "game/util/RecentNames.h"

#include <algorithm>

void RecentNames::add(std::string_view name) {
    Name* slot;
    if (size_ < kCount) {
        slot = &names_[(first_ + size_++) % kCount];
    } else {
        slot = &names_[first_];  // the oldest makes way
        first_ = (first_ + 1) % kCount;
    }
    const std::size_t n = std::min(name.size(), kLongest);
    // No terminator is written; readers take the end from length, which an unsigned char holds
    // since kLongest is 63.
    std::copy_n(name.data(), n, slot->text.data());
    slot->length = static_cast<unsigned char>(n);
}

std::string_view RecentNames::operator[](std::size_t i) const {
    const Name& n = names_[(first_ + i) % kCount];
    return {n.text.data(), n.length};
}

std::size_t RecentNames::count(std::string_view name) const {
    std::size_t c = 0;
    for (std::size_t i = 0; i < size_; ++i) c += (*this)[i] == name;
    return c;
}

std::vector<std::string> RecentNames::list() const {
    std::vector<std::string> out;
    out.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) out.emplace_back((*this)[i]);
    return out;
}
