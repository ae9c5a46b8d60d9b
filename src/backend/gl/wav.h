#pragma once
// Our WAV reader: RIFF/WAVE files of uncompressed PCM, 8 or 16 bits, mono or stereo, as the
// sound generator writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gl {

struct PcmSound {
    int channels = 1;
    int sampleRate = 0;
    int bitsPerSample = 16;
    std::vector<std::uint8_t> samples;  // interleaved, little-endian as in the file

    // The length in seconds.
    double seconds() const;
};

// The sound in a WAV file's bytes, or nothing with the reason in `error`.
std::optional<PcmSound> parseWav(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace gl
