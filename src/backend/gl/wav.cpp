/*
 * Turns the bytes of a WAV file into a PcmSound by walking its chunks from the front. The format
 * chunk must come before the data chunk, because its values give the frame size by which the
 * samples are cut; unknown chunks are skipped. The first data chunk ends the walk, and every
 * failure returns nothing with a reason in the error string.
 */
#include "backend/gl/wav.h"

#include <cstring>

namespace gl {

namespace {

// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters. Each byte is widened before its shift, since a high byte shifted by 24 would not fit a
// signed int.
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

double PcmSound::seconds() const {
    const int frameBytes = channels * bitsPerSample / 8;
    if (frameBytes <= 0 || sampleRate <= 0) return 0.0;
    // The integer division drops an incomplete last frame: 176400 bytes of 16-bit stereo are 44100
    // frames of 4 bytes, one second at 44100 Hz.
    return static_cast<double>(samples.size() / static_cast<std::size_t>(frameBytes)) / sampleRate;
}

std::optional<PcmSound> parseWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    PcmSound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = read32(chunk + 4);
        // Cannot wrap below zero, as the loop condition guarantees the 8 header bytes.
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) {
                error = "the format chunk is cut short";
                return std::nullopt;
            }
            const std::uint16_t format = read16(chunk + 8);
            sound.channels = read16(chunk + 10);
            // A rate too large for int turns negative here and is refused by the check below.
            sound.sampleRate = static_cast<int>(read32(chunk + 12));
            sound.bitsPerSample = read16(chunk + 22);
            if (format != 1) {
                error = "only uncompressed PCM is played (format " + std::to_string(format) + ")";
                return std::nullopt;
            }
            if ((sound.channels != 1 && sound.channels != 2) || (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) ||
                sound.sampleRate <= 0) {
                error = "needs 8- or 16-bit mono or stereo at a positive rate";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            // A file cut short keeps the whole sample frames it still has.
            const std::size_t frameBytes = static_cast<std::size_t>(sound.channels * sound.bitsPerSample / 8);
            // With 16-bit stereo, a declared size of 1000 and 403 bytes left, 403 / 4 * 4 keeps
            // 400. The divisor is 1, 2 or 4, never zero, because the format was checked first.
            const std::size_t kept = (size < available ? size : available) / frameBytes * frameBytes;
            if (kept == 0) {
                error = "has no samples";
                return std::nullopt;
            }
            sound.samples.assign(chunk + 8, chunk + 8 + kept);
            return sound;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "has no data chunk" : "has no format chunk";
    return std::nullopt;
}

}  // namespace gl
