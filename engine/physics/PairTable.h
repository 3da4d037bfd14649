#pragma once
// Open-addressing map from a collider pair's key to its index in the pair list. Allocates only
// when it grows, so a steady physics step adds and drops pairs without touching the heap.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class PairTable {
  public:
    explicit PairTable(size_t capacity = 1024);

    static uint64_t key(int32_t a, int32_t b) {
        return a < b ? (uint64_t(uint32_t(a)) << 32) | uint32_t(b)
                     : (uint64_t(uint32_t(b)) << 32) | uint32_t(a);
    }

    // The value stored for key, or -1.
    int32_t find(uint64_t key) const;
    // Adds key (which must be absent) or overwrites its value.
    void set(uint64_t key, int32_t value);
    void erase(uint64_t key);
    size_t size() const { return size_; }
    void clear();

  private:
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    static size_t hash(uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k);
    }
    void grow();

    std::vector<uint64_t> keys_;
    std::vector<int32_t> values_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

}  // namespace eng
