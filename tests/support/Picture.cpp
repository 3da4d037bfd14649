/*
 * Loads an image into one fixed 32-bit format, so that single pixels and mean colours can be read
 * straight from memory. A file that fails to load leaves the surface null, so ok() must be checked
 * before anything else is read.
 */
#include "tests/support/Picture.h"

#include <SDL_image.h>

namespace test {

std::string Rgb::text() const {
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

Picture::Picture(const std::filesystem::path& file) {
    if (SDL_Surface* png = IMG_Load(file.string().c_str())) {
        s_ = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(png);
    }
}

Picture::~Picture() {
    if (s_) SDL_FreeSurface(s_);
}

uint32_t Picture::pixel(int x, int y) const {
    // The pitch is in bytes and may include padding, hence the division by 4. The mask drops
    // alpha.
    return static_cast<const uint32_t*>(s_->pixels)[y * (s_->pitch / 4) + x] & 0xffffff;
}

Rgb Picture::mean(int cx, int cy, int radius) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (x < 0 || y < 0 || x >= s_->w || y >= s_->h) continue;
            const uint32_t p = pixel(x, y);
            r += (p >> 16) & 0xff;
            g += (p >> 8) & 0xff;
            b += p & 0xff;
            ++n;
        }
    // A square wholly outside the picture gives black.
    if (n == 0) return {};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

}  // namespace test
