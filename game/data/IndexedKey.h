#pragma once
// A store key made of a prefix and a decimal number ("LevelStar" and 12 give "LevelStar12"),
// built in place so that making one never touches the heap.
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

class IndexedKey {
  public:
    IndexedKey(std::string_view prefix, long long number) {
        size_t n = prefix.size() < kPrefixMax ? prefix.size() : kPrefixMax;
        std::memcpy(buf_, prefix.data(), n);
        auto [end, ec] = std::to_chars(buf_ + n, buf_ + sizeof buf_ - 1, number);
        (void)ec;  // 20 digits always fit
        len_ = static_cast<size_t>(end - buf_);
        buf_[len_] = '\0';
    }
    std::string_view view() const { return {buf_, len_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool operator==(std::string_view s) const { return view() == s; }

  private:
    static constexpr size_t kPrefixMax = 40;
    char buf_[kPrefixMax + 22];
    size_t len_ = 0;
};
