#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace soundbank {

// False (with errno set by the stream) when the file could not be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace soundbank
