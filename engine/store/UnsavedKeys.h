#pragma once
// The keys of a store whose value has not reached the file yet, each once. Their room is made
// when the store opens its file and is reused: a key written in play is noted without
// allocating, unless more keys (or a longer one) wait than there is room for.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class UnsavedKeys {
  public:
    static constexpr std::size_t kRoomKeys = 64;
    static constexpr std::size_t kRoomChars = 48;

    // Room for kRoomKeys keys of up to kRoomChars characters.
    void reserve();
    void add(std::string_view key);
    bool contains(std::string_view key) const;
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // The keys in the order they were first noted.
    const std::string* begin() const { return keys_.data(); }
    const std::string* end() const { return keys_.data() + count_; }

  private:
    // Slots past count_ keep their room for the next keys.
    std::vector<std::string> keys_;
    std::size_t count_ = 0;
};

}  // namespace eng
