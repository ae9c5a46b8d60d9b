/*
 * Turns little-endian bytes into scalars and strings, and back, by shifting, so integers come out
 * the same whatever the host's byte order. The signed and floating getters read the unsigned value
 * of the same width and reinterpret its bits, which leaves the bounds checks to readLe and the
 * string getters. The position moves once a read has succeeded; lengthPrefixed, which reads in
 * several steps, has to put it back itself when a later step fails.
 */
#include "platform/nrbf/byte_io.h"

#include <cstring>

namespace platform::nrbf {

namespace {
// std::bit_cast is missing from the web compiler's library; memcpy is the portable spelling.
template <class To, class From>
To bitCopy(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

template <class T>
bool readLe(std::span<const std::uint8_t> data, std::size_t& pos, T& out) {
    // pos stays at or below the size, so this subtraction cannot wrap around.
    if (data.size() - pos < sizeof(T)) return false;
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // Byte i lands at bit 8 * i, so the bytes 0x34, 0x12 read as 0x1234.
        value = static_cast<T>(value | static_cast<T>(static_cast<T>(data[pos + i]) << (8 * i)));
    }
    pos += sizeof(T);
    out = value;
    return true;
}

template <class T>
void writeLe(std::vector<std::uint8_t>& data, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
}  // namespace

bool ByteReader::u8(std::uint8_t& out) {
    return readLe(data_, pos_, out) || fail("truncated");
}
bool ByteReader::u16(std::uint16_t& out) {
    return readLe(data_, pos_, out) || fail("truncated");
}
bool ByteReader::u32(std::uint32_t& out) {
    return readLe(data_, pos_, out) || fail("truncated");
}
bool ByteReader::u64(std::uint64_t& out) {
    return readLe(data_, pos_, out) || fail("truncated");
}

bool ByteReader::i8(std::int8_t& out) {
    std::uint8_t v;
    if (!u8(v)) return false;
    out = static_cast<std::int8_t>(v);
    return true;
}
bool ByteReader::i16(std::int16_t& out) {
    std::uint16_t v;
    if (!u16(v)) return false;
    out = static_cast<std::int16_t>(v);
    return true;
}
bool ByteReader::i32(std::int32_t& out) {
    std::uint32_t v;
    if (!u32(v)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}
bool ByteReader::i64(std::int64_t& out) {
    std::uint64_t v;
    if (!u64(v)) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}
bool ByteReader::f32(float& out) {
    std::uint32_t v;
    if (!u32(v)) return false;
    out = bitCopy<float>(v);
    return true;
}
bool ByteReader::f64(double& out) {
    std::uint64_t v;
    if (!u64(v)) return false;
    out = bitCopy<double>(v);
    return true;
}

bool ByteReader::bytes(std::size_t count, std::string& out) {
    if (remaining() < count) return fail("truncated");
    out.assign(reinterpret_cast<const char*>(data_.data() + pos_), count);
    pos_ += count;
    return true;
}

bool ByteReader::lengthPrefixed(std::string& out) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        std::uint8_t b;
        if (!u8(b)) {
            pos_ = start;
            return false;
        }
        // The test also catches a set high bit, so no sixth byte is read and the shift below stays
        // at 28 or less.
        if (group == 4 && b > 0x07) {  // a fifth group may only fill bits 28 to 30
            pos_ = start;
            return fail("bad string length prefix");
        }
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    // Tested here although bytes() tests it too, so that the message blames the length and not a
    // truncated stream.
    if (length > remaining()) {
        pos_ = start;
        return fail("string length runs past the end of the stream");
    }
    if (!bytes(length, out)) {
        pos_ = start;
        return false;
    }
    return true;
}

void ByteWriter::u16(std::uint16_t v) {
    writeLe(data_, v);
}
void ByteWriter::u32(std::uint32_t v) {
    writeLe(data_, v);
}
void ByteWriter::u64(std::uint64_t v) {
    writeLe(data_, v);
}
void ByteWriter::f32(float v) {
    u32(bitCopy<std::uint32_t>(v));
}
void ByteWriter::f64(double v) {
    u64(bitCopy<std::uint64_t>(v));
}

void ByteWriter::bytes(std::string_view bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::lengthPrefixed(std::string_view text) {
    std::size_t length = text.size();
    while (length >= 0x80) {
        // The cast keeps the low eight bits and the OR marks that more follow: 300 is written as
        // 0xAC, 0x02, which reads back as 44 + (2 << 7).
        u8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    u8(static_cast<std::uint8_t>(length));
    bytes(text);
}

}  // namespace platform::nrbf
