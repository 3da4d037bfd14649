/*
 * Writes a fixed header and then the samples, through two helpers that emit the low byte first by
 * shifting, so the file does not depend on the machine's byte order.
 */
#include "tools/soundbank/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundbank {
namespace {
void put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    f.write(b, 4);
}
void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes and the data. 100 samples make 200 data
    // bytes and 236 here.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, static_cast<uint32_t>(rate));
    put32(f, static_cast<uint32_t>(rate) * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float x : samples) {
        // Clamped before scaling, so 1.5 becomes 32767 instead of wrapping round.
        auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        put16(f, static_cast<uint16_t>(v));
    }
    return static_cast<bool>(f);
}

}  // namespace soundbank
