#include "backend/gl/ogg_vorbis.h"

#include <climits>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace gl {

namespace {

// Far longer than any clip of ours: a damaged stream cannot make the decoder fill the memory.
constexpr int maxSeconds = 600;

}  // namespace

double PcmSound::seconds() const {
    if (channels <= 0 || sampleRate <= 0) return 0.0;
    return static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate;
}

std::optional<PcmSound> decodeOggVorbis(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "is empty" : "is too large";
        return std::nullopt;
    }
    int code = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!stream) {
        // stb_vorbis's codes: 10 a file cut short, 20 and up damaged headers or pages.
        error = "is not an Ogg Vorbis file, or its headers are damaged (stb_vorbis error " + std::to_string(code) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    PcmSound sound;
    sound.channels = info.channels;
    sound.sampleRate = static_cast<int>(info.sample_rate);
    if ((sound.channels != 1 && sound.channels != 2) || sound.sampleRate <= 0 || info.sample_rate > 384000) {
        stb_vorbis_close(stream);
        error = "needs mono or stereo at a sample rate up to 384 kHz";
        return std::nullopt;
    }
    const std::size_t most = static_cast<std::size_t>(maxSeconds) * info.sample_rate * info.channels;
    std::vector<short> chunk(static_cast<std::size_t>(4096 * sound.channels));
    for (;;) {
        const int frames =
            stb_vorbis_get_samples_short_interleaved(stream, sound.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + frames * sound.channels);
        if (sound.samples.size() > most) {
            stb_vorbis_close(stream);
            error = "plays longer than " + std::to_string(maxSeconds / 60) + " minutes";
            return std::nullopt;
        }
    }
    stb_vorbis_close(stream);
    if (sound.samples.empty()) {
        error = "has no samples";
        return std::nullopt;
    }
    return sound;
}

}  // namespace gl
