/*
 * Linear probing over two parallel arrays whose length stays a power of two, so masking a hash
 * gives its home slot. Probes end at the first empty slot, which relies on set keeping the table
 * at most half full and erase leaving no gap inside a run.
 */
#include "engine/physics/PairTable.h"

#include <algorithm>

namespace eng {

static size_t roundUpPow2(size_t n) {
    size_t c = 16;
    while (c < n) c <<= 1;
    return c;
}

PairTable::PairTable(size_t capacity) {
    size_t c = roundUpPow2(capacity * 2);
    keys_.assign(c, kEmpty);
    values_.assign(c, -1);
    mask_ = c - 1;
}

int32_t PairTable::find(uint64_t key) const {
    for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
        if (keys_[i] == key) return values_[i];
        if (keys_[i] == kEmpty) return -1;
    }
}

void PairTable::set(uint64_t key, int32_t value) {
    // Checked before the key is looked up, so even an overwrite can grow: at 8 entries in 16
    // slots, 18 > 16.
    if ((size_ + 1) * 2 > keys_.size()) grow();
    for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
        if (keys_[i] == key) {
            values_[i] = value;
            return;
        }
        if (keys_[i] == kEmpty) {
            keys_[i] = key;
            values_[i] = value;
            ++size_;
            return;
        }
    }
}

void PairTable::erase(uint64_t key) {
    size_t i = hash(key) & mask_;
    while (keys_[i] != key) {
        if (keys_[i] == kEmpty) return;
        i = (i + 1) & mask_;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    for (size_t j = (i + 1) & mask_; keys_[j] != kEmpty; j = (j + 1) & mask_) {
        size_t home = hash(keys_[j]) & mask_;
        // An entry stays only if its home lies cyclically after i and up to j; otherwise the hole
        // would hide it. With i = 14 and j = 1, home 15 stays, home 13 moves.
        bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        keys_[i] = keys_[j];
        values_[i] = values_[j];
        i = j;
    }
    keys_[i] = kEmpty;
    values_[i] = -1;
    --size_;
}

void PairTable::clear() {
    std::fill(keys_.begin(), keys_.end(), kEmpty);
    std::fill(values_.begin(), values_.end(), -1);
    size_ = 0;
}

void PairTable::grow() {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<int32_t> oldValues = std::move(values_);
    size_t c = oldKeys.size() * 2;
    keys_.assign(c, kEmpty);
    values_.assign(c, -1);
    mask_ = c - 1;
    // set counts entries back in while rehashing them for the new mask.
    size_ = 0;
    for (size_t i = 0; i < oldKeys.size(); ++i)
        if (oldKeys[i] != kEmpty) set(oldKeys[i], oldValues[i]);
}

}  // namespace eng
