// Little-endian scalars and 7-bit-group length prefixes.

#include <gtest/gtest.h>

#include "platform/nrbf/byte_io.h"

namespace nrbf = platform::nrbf;

namespace {

// Writes values with ByteWriter and reads them back with ByteReader, checking the exact bytes as
// well as the result. A string is preceded by its length in groups of seven bits, with the high
// bit of a byte saying that another group follows. A failed prefix read must leave the reader
// where it was and give a reason.
TEST(NrbfByteIo, LengthPrefixOfAnyLengthRoundTrips) {
    struct Case {
        std::size_t length;
        std::size_t prefixBytes;
    };
    // The lengths sit on both sides of each step: 127 is the last to fit 7 bits, 16383 the last
    // for 14 and 2097151 the last for 21.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{127, 1}, Case{128, 2}, Case{16383, 2}, Case{16384, 3},
                   Case{2097151, 3}, Case{2097152, 4}}) {
        const std::string text(c.length, 'x');
        nrbf::ByteWriter out;
        out.lengthPrefixed(text);
        ASSERT_EQ(out.data().size(), c.length + c.prefixBytes) << c.length;
        nrbf::ByteReader in(out.data());
        std::string back;
        ASSERT_TRUE(in.lengthPrefixed(back)) << c.length;
        EXPECT_EQ(back.size(), c.length);
        EXPECT_EQ(in.remaining(), 0u);
    }
}

TEST(NrbfByteIo, LengthPrefixBytesAreLowGroupFirst) {
    nrbf::ByteWriter out;
    out.lengthPrefixed(std::string(300, 'a'));  // 300 = 0b10_0101100
    // 0xAC is the low group 0x2C with the continue bit 0x80 added; the next byte is 300 >> 7 = 2.
    EXPECT_EQ(out.data()[0], 0xAC);
    EXPECT_EQ(out.data()[1], 0x02);
}

TEST(NrbfByteIo, BadPrefixesFailWithoutMoving) {
    // The first runs to a sixth group, the second announces 5 bytes but holds 2, and the third
    // promises another group that is not there.
    const std::vector<std::uint8_t> sixGroups = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    const std::vector<std::uint8_t> tooLong = {0x05, 'a', 'b'};
    const std::vector<std::uint8_t> unfinished = {0x80};
    for (const auto& bytes : {sixGroups, tooLong, unfinished}) {
        nrbf::ByteReader in(bytes);
        std::string out;
        EXPECT_FALSE(in.lengthPrefixed(out));
        EXPECT_EQ(in.position(), 0u);
        // STRNE compares the text, so a reason must be given, not just a non-null pointer.
        EXPECT_STRNE(in.failure(), "");
    }
}

TEST(NrbfByteIo, ScalarsAreLittleEndian) {
    nrbf::ByteWriter out;
    out.i32(-2);
    out.u16(0x1234);
    out.f32(1.0f);
    out.i64(-9122372936854775843);
    // In order: 4 bytes for -2, 2 for 0x1234, 4 for 1.0f (0x3F800000) and 8 for the i64, 18 in
    // all.
    const std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x00, 0x80,
                                                0x3F, 0xDD, 0x57, 0x22, 0x76, 0x25, 0xD2, 0x66, 0x81};
    EXPECT_EQ(out.data(), expected);
    nrbf::ByteReader in(out.data());
    std::int32_t a;
    std::uint16_t b;
    float c;
    std::int64_t d;
    std::uint8_t e;
    // && runs left to right, so the reads follow the order of the writes.
    ASSERT_TRUE(in.i32(a) && in.u16(b) && in.f32(c) && in.i64(d));
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 0x1234);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, -9122372936854775843);
    // All 18 bytes are used up, so even one more must fail.
    EXPECT_FALSE(in.u8(e));
}

}  // namespace
