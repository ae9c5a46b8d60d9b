#include "backend/gl/ogg_vorbis.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace gl {

namespace {

// Far longer than any clip of ours: a damaged stream cannot make the decoder fill the memory.
constexpr int maxSeconds = 600;
// All of stb_vorbis's memory comes from one block of ours, five times what our clips' decoders
// take: a damaged file can neither claim more nor leak (some of its refusals forget a temporary).
constexpr int decoderBytes = 1 << 20;

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The stream's second packet, its comments, gathered as stb_vorbis reads it: from the page after
// the first one (27 bytes of page header, one segment, the 30-byte identification packet),
// segment by segment until one shorter than 255 bytes, over the pages that continue it. Empty
// when the first page is not so: the decoder refuses the file then.
std::vector<std::uint8_t> commentPacket(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t firstPage = 27 + 1 + 30;
    std::vector<std::uint8_t> packet;
    if (bytes.size() < firstPage || bytes[26] != 1 || bytes[27] != 30) return packet;
    for (std::size_t page = firstPage; page + 27 <= bytes.size();) {
        if (bytes[page] != 'O' || bytes[page + 1] != 'g' || bytes[page + 2] != 'g' || bytes[page + 3] != 'S') break;
        const std::size_t segments = bytes[page + 26];
        std::size_t data = page + 27 + segments;
        if (data > bytes.size()) break;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t length = bytes[page + 27 + s];
            const std::size_t kept = std::min(length, bytes.size() - data);
            packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                          bytes.begin() + static_cast<std::ptrdiff_t>(data + kept));
            data += kept;
            if (length < 255 || kept < length) return packet;
        }
        page = data;
    }
    return packet;
}

// False when the comment packet's lengths run past its end. stb_vorbis 1.22 trusts them: a count
// or length damaged into a huge number overflows its allocation and it writes past it.
bool commentsFit(const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::uint8_t> packet = commentPacket(bytes);
    if (packet.size() < 7 || packet[0] != 3) return true;  // not a comment packet: refused anyway
    std::size_t at = 7;
    auto field = [&](std::uint64_t& value) {
        if (packet.size() - at < 4) return false;
        value = read32(packet, at);
        at += 4;
        return true;
    };
    std::uint64_t vendor = 0;
    std::uint64_t count = 0;
    if (!field(vendor) || vendor > packet.size() - at) return false;
    at += vendor;
    if (!field(count) || count > (packet.size() - at) / 4) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t length = 0;
        if (!field(length) || length > packet.size() - at) return false;
        at += length;
    }
    return true;
}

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
    if (!commentsFit(bytes)) {
        error = "has a damaged comment header";
        return std::nullopt;
    }
    std::vector<char> memory(decoderBytes);
    const stb_vorbis_alloc block{memory.data(), decoderBytes};
    int code = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &block);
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
