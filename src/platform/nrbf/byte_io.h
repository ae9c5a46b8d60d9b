#pragma once
// Little-endian input and output of the format's scalars and of its length-prefixed strings
// (UTF-8 bytes after a length written in 7-bit groups, low group first, high bit = more follow).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// Reads from a byte span. A getter that fails returns false and leaves the position where it
// was; failure() then says why. Nothing is ever read outside the span.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    const char* failure() const { return failure_; }

    bool u8(std::uint8_t& out);
    bool u16(std::uint16_t& out);
    bool u32(std::uint32_t& out);
    bool u64(std::uint64_t& out);
    bool i8(std::int8_t& out);
    bool i16(std::int16_t& out);
    bool i32(std::int32_t& out);
    bool i64(std::int64_t& out);
    bool f32(float& out);
    bool f64(double& out);
    bool bytes(std::size_t count, std::string& out);
    // The 7-bit-group length (at most 5 bytes, at most 2^31 - 1), then that many bytes.
    bool lengthPrefixed(std::string& out);

private:
    bool fail(const char* why) {
        failure_ = why;
        return false;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    const char* failure_ = "";
};

// Appends to a byte vector.
class ByteWriter {
public:
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t> take() { return std::move(data_); }

    void u8(std::uint8_t v) { data_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
    void f32(float v);
    void f64(double v);
    void bytes(std::string_view bytes);
    // The caller keeps text below 2^31 bytes, the most a length prefix can say.
    void lengthPrefixed(std::string_view text);

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace platform::nrbf
