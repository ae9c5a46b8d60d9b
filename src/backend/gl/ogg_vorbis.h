#pragma once
// Our sound clips: Ogg Vorbis files, decoded whole by stb_vorbis into 16-bit PCM when a clip is
// first played. Mono or stereo; a file cut short keeps what could be decoded before the cut.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gl {

struct PcmSound {
    int channels = 1;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // The length in seconds.
    double seconds() const;
};

// The sound in an Ogg Vorbis file's bytes, or nothing with the reason in `error`.
std::optional<PcmSound> decodeOggVorbis(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace gl
