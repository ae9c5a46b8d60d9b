// (4) Damaged input gives an error with a reason, never a crash or an out-of-range read.

#include <gtest/gtest.h>

#include "platform/nrbf/reader.h"
#include "test_support.h"

namespace nrbf = platform::nrbf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Damages good streams, or builds bad ones by hand, and checks that nrbf::read returns no graph
// and names the cause. Most rows of the table start from the settings fixture and cut it or
// overwrite bytes at a known offset; the others put a few records behind a valid header. Each row
// goes through the one parameterised test, which looks for a part of the message. Two further
// tests cut every sample at every length and show what the reader must still accept. The offsets
// hold for the present fixture bytes, so a changed fixture needs new offsets.
Bytes settings() {
    return nrbf_test::fixture("expected_settings.bin");
}

// Works on its own copy and keeps the size. at() throws when an offset lies past the end, so a
// wrong offset cannot write outside the vector.
Bytes patched(Bytes bytes, std::size_t offset, Bytes with) {
    for (std::size_t i = 0; i < with.size(); ++i)
        bytes.at(offset + i) = with[i];
    return bytes;
}

// Size must not exceed the length of the bytes: resize would then add zeros instead of cutting.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The header names object 1 as the root, which is why the hand-built records in the table carry id
// 1.
Bytes stream(const Bytes& body) {
    return nrbf_test::afterHeader(body);
}

// Object arrays nested inline `depth` deep: ArraySingleObject id=n, length 1, holding the next.
Bytes nestedArrays(int depth) {
    // Each level takes 9 bytes: the record type, a four-byte id and a four-byte length of 1. The
    // id is low byte first and fills just two bytes, so depth must stay below 65536; id 300 would
    // be 0x2C, 0x01, 0, 0.
    Bytes body;
    for (int id = 1; id <= depth; ++id) {
        body.insert(body.end(), {0x10, static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0,
                                 0, 1, 0, 0, 0});
    }
    // A null record fills the slot of the innermost array and MessageEnd closes the stream, so
    // depth is the one thing that can be refused.
    body.insert(body.end(), {0x0A, 0x0B});
    return stream(body);
}

// One row of the table. The expected text is searched for inside the message, so a row can leave
// out the offset or give it, as cut_in_header does.
struct Damage {
    const char* name;
    Bytes bytes;
    const char* expected;  // part of the error message
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the row's name
// and not a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const Damage& d) {
    return out << d.name;
}

class NrbfDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(NrbfDamaged, FailsWithReason) {
    const Damage& d = GetParam();
    std::string error;
    const auto graph = nrbf::read(d.bytes, &error);
    EXPECT_FALSE(graph);
    EXPECT_NE(error.find(d.expected), std::string::npos) << "error was: " << error;
    // The message must stay on one line even when it quotes a name from the stream. The row
    // line_break_in_a_named_class puts a line feed in a class name and expects it written out as
    // \x0a.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Offsets are those of expected_settings.txt and sample_string_array.txt.
INSTANTIATE_TEST_SUITE_P(
    Table, NrbfDamaged,
    ::testing::Values(
        Damage{"empty", {}, "truncated"},
        Damage{"cut_in_header", cut(settings(), 9), "truncated at offset 0x9"},
        Damage{"cut_in_library_name", cut(settings(), 0x30), "string length runs past the end"},
        Damage{"cut_in_member_types", cut(settings(), 0x112), "truncated"},
        Damage{"cut_in_a_value", cut(settings(), 0x13d), "truncated"},
        Damage{"cut_in_an_array", cut(settings(), 0x492), "truncated"},
        Damage{"cut_before_message_end", cut(settings(), 0x619), "without MessageEnd"},
        Damage{"not_a_header", patched(settings(), 0, {0x05}), "does not start with a SerializationHeader"},
        Damage{"bad_version", patched(settings(), 9, {0x02}), "unsupported format version 2.0"},
        Damage{"missing_reference", patched(settings(), 0x14b, {99}), "refers to missing object id 99"},
        Damage{"missing_root", patched(settings(), 1, {42}), "root object id 42"},
        Damage{"null_run_past_array_end", patched(settings(), 0x4d1, {3}),
               "a run of 3 nulls passes the end of the array (2 slots left)"},
        Damage{"null_run_in_a_member", patched(settings(), 0x147, {0x0D}), "null run outside an array"},
        Damage{"unknown_record_type", patched(settings(), 0x150, {0x13}), "unknown record type 0x13"},
        Damage{"method_call_record", patched(settings(), 0x150, {0x15}), "unsupported MethodCall"},
        Damage{"reference_at_top_level", patched(settings(), 0x150, {0x09}), "unexpected MemberReference"},
        Damage{"unknown_metadata", patched(settings(), 0x544, {77}), "unknown metadata id 77"},
        Damage{"unknown_library", patched(settings(), 0x133, {9}), "unknown library id 9"},
        Damage{"line_break_in_a_named_class", patched(patched(settings(), 0x133, {9}), 0x68, {'\n'}),
               "class \"GameSettings\\x0aFormattedSetting\" names unknown library id 9"},
        Damage{"duplicate_id", patched(settings(), 0x4a1, {8}), "duplicate object id 8"},
        Damage{"bad_binary_type", patched(settings(), 0x10f, {0x09}), "bad binary type 9"},
        Damage{"bad_primitive_type", patched(settings(), 0x117, {0x04}), "bad primitive type 4"},
        Damage{"huge_member_count", patched(settings(), 0x79, {0xFF, 0xFF, 0xFF, 0x7F}), "bad member count"},
        Damage{"huge_string_length", patched(settings(), 0x16, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
               "string length runs past the end"},
        Damage{"overlong_length_prefix", patched(settings(), 0x16, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
               "bad string length prefix"},
        Damage{"huge_array_length",
               patched(nrbf_test::fixture("sample_string_array.bin"), 0x16, {0xFF, 0xFF, 0xFF, 0x7F}),
               "is more than the stream can hold"},
        Damage{"negative_array_length", patched(settings(), 0x476, {0xFF, 0xFF, 0xFF, 0xFF}),
               "negative array length"},
        Damage{"huge_primitive_array", stream({0x0F, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x08, 0x0B}),
               "runs past the end"},
        Damage{"huge_rank", stream({0x07, 1, 0, 0, 0, 0x02, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B}),
               "bad BinaryArray rank"},
        Damage{"slot_count_overflow", stream({0x07, 1,    0,    0,    0,    0x02, 2,    0,    0,    0,
                                              0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x0B}),
               "more than 2^31 - 1 slots"},
        Damage{"huge_null_run", stream({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B}),
               "passes the end of the array"},
        Damage{"zero_null_run", stream({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0D, 0x00, 0x0B}), "bad null count 0"},
        Damage{"bad_char", stream({0x0F, 1, 0, 0, 0, 1, 0, 0, 0, 0x03, 0xC3, 0x41, 0x0B}),
               "bad UTF-8 in a Char"},
        Damage{"nesting_too_deep", nestedArrays(100), "nested too deeply"}));

// The loop stops one byte short of the whole stream. The longest prefix lacks just the closing
// MessageEnd: for the settings, 1561 of 1562 bytes.
TEST(NrbfDamaged, EveryPrefixOfEverySampleFails) {
    for (const char* name : nrbf_test::fixtureNames) {
        const Bytes bytes = nrbf_test::fixture(name);
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            std::string error;
            // A vector of its own, so that a read past the cut leaves the vector and does not find
            // the next bytes of the fixture.
            Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            ASSERT_FALSE(nrbf::read(prefix, &error)) << name << " cut at " << size;
            ASSERT_FALSE(error.empty());
        }
    }
}

// 60 levels are accepted here and 100 are refused in the table, so the reader's limit lies between
// them. The settings already end with MessageEnd; the three bytes added after it must be ignored,
// even though the first is a MessageEnd again.
TEST(NrbfDamaged, ShallowNestingAndTrailingBytesAreFine) {
    std::string error;
    EXPECT_TRUE(nrbf::read(nestedArrays(60), &error)) << error;
    Bytes trailing = settings();
    trailing.insert(trailing.end(), {0x0B, 0xDE, 0xAD});
    EXPECT_TRUE(nrbf::read(trailing, &error)) << error;
}

}  // namespace
