// A saved screenshot read back for checking what it shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    std::string text() const;
};

class Picture {
  public:
    explicit Picture(const std::filesystem::path& file);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    // 0xRRGGBB at a pixel, from the top left.
    uint32_t pixel(int x, int y) const;
    // The mean colour of the square of pixels within `radius` of (x, y), clipped to the picture.
    Rgb mean(int x, int y, int radius) const;

  private:
    SDL_Surface* s_ = nullptr;
};

}  // namespace test
