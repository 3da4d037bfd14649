#pragma once
// Values remembered by a text and a small exact key (a size, a style): the font library's
// widths and measures. A hit compares the text itself, not only its hash, so two texts that
// hash alike never share a value. Nothing is allocated after construction: the texts are
// copied into a ring of bytes, and an entry whose text the ring has written over since is
// simply gone.
//
// Entries sit in sets of four; a full set gives up its least recently used entry, so a text in
// use is not pushed out by one other text that happens to hash to the same place.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace eng {

template <typename Value>
class TextCache {
  public:
    using Hash = uint64_t (*)(std::string_view);

    static uint64_t Fnv(std::string_view text) {
        uint64_t h = 1469598103934665603ull;
        for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }

    // `entries` is rounded up to a whole number of sets; `textBytes` holds the texts.
    TextCache(size_t entries, size_t textBytes, Hash hash = &Fnv)
        : slots_((entries + kWays - 1) / kWays * kWays), ring_(textBytes), hash_(hash) {}

    // The value remembered for the text under `key`; null when there is none.
    const Value* find(std::string_view text, uint64_t key) {
        Slot* set = setFor(text, key);
        for (size_t w = 0; w < kWays; ++w) {
            Slot& s = set[w];
            if (!holds(s, text, key)) continue;
            s.lastUse = ++clock_;
            return &s.value;
        }
        return nullptr;
    }

    // Remembers the value; a text longer than the ring is not remembered.
    void put(std::string_view text, uint64_t key, const Value& value) {
        if (text.size() > ring_.size()) return;
        Slot* set = setFor(text, key);
        Slot* victim = &set[0];
        for (size_t w = 0; w < kWays; ++w) {
            Slot& s = set[w];
            if (holds(s, text, key) || !s.used || !intact(s)) {
                victim = &s;
                break;
            }
            if (s.lastUse < victim->lastUse) victim = &s;
        }
        // The text goes in one piece: when it would run past the ring's end it starts over
        // at its beginning.
        size_t at = static_cast<size_t>(head_ % ring_.size());
        if (at + text.size() > ring_.size()) {
            head_ += ring_.size() - at;
            at = 0;
        }
        if (!text.empty()) std::memcpy(ring_.data() + at, text.data(), text.size());
        *victim = {
            true, hashOf(text, key), key, head_, static_cast<uint32_t>(text.size()), ++clock_,
            value};
        head_ += text.size();
    }

  private:
    static constexpr size_t kWays = 4;
    struct Slot {
        bool used = false;
        uint64_t hash = 0, key = 0;
        uint64_t textAt = 0;  // position in the ring, counted from its first byte ever written
        uint32_t length = 0;
        uint64_t lastUse = 0;
        Value value{};
    };

    uint64_t hashOf(std::string_view text, uint64_t key) const {
        return (hash_(text) ^ key) * 1099511628211ull;
    }
    Slot* setFor(std::string_view text, uint64_t key) {
        const size_t sets = slots_.size() / kWays;
        return &slots_[hashOf(text, key) % sets * kWays];
    }
    // The entry's text has not been written over since it was copied in.
    bool intact(const Slot& s) const { return head_ - s.textAt <= ring_.size(); }
    bool holds(const Slot& s, std::string_view text, uint64_t key) const {
        if (!s.used || s.key != key || s.length != text.size()) return false;
        if (s.hash != hashOf(text, key) || !intact(s)) return false;
        const size_t at = static_cast<size_t>(s.textAt % ring_.size());
        return text.empty() || std::memcmp(ring_.data() + at, text.data(), text.size()) == 0;
    }

    std::vector<Slot> slots_;
    std::vector<char> ring_;
    uint64_t head_ = 0;
    uint64_t clock_ = 0;
    Hash hash_;
};

}  // namespace eng
