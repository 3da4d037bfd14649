#pragma once
// The names of the last kCount things that happened (host calls, analytics events), oldest
// first, kept in storage of a fixed size: noting one never allocates. Tests and reports read
// them; a name longer than kLongest characters is kept cut to that length.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class RecentNames {
  public:
    static constexpr std::size_t kCount = 256;
    static constexpr std::size_t kLongest = 63;

    void add(std::string_view name);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The i-th kept name, 0 the oldest.
    std::string_view operator[](std::size_t i) const;
    // How many of the kept names are `name`.
    std::size_t count(std::string_view name) const;
    std::vector<std::string> list() const;

  private:
    struct Name {
        std::array<char, kLongest> text;
        unsigned char length;
    };
    std::array<Name, kCount> names_{};
    std::size_t first_ = 0;  // the oldest, once the ring is full
    std::size_t size_ = 0;
};
