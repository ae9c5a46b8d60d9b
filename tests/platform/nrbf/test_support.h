#pragma once
// Helpers shared by the NRBF tests: fixture files and byte comparison.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nrbf_test {

inline std::filesystem::path testDir() {
    return PYRAMIDS_NRBF_TEST_DIR;
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The float whose IEEE-754 bits are `bits` (std::bit_cast is missing from the web compiler).
inline float floatFromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::vector<std::uint8_t> fixture(const std::string& name) {
    return readFile(testDir() / "fixtures" / name);
}

// The SerializationHeader of a stream rooted in object 1, followed by `body`.
inline std::vector<std::uint8_t> afterHeader(const std::vector<std::uint8_t>& body) {
    static const std::uint8_t header[] = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> bytes(sizeof header + body.size());
    std::copy(std::begin(header), std::end(header), bytes.begin());
    std::copy(body.begin(), body.end(), bytes.begin() + sizeof header);
    return bytes;
}

inline const char* const fixtureNames[] = {
    "expected_settings.bin",    "sample_game_data.bin",  "sample_string_array.bin",
    "sample_empty_string.bin",  "sample_primitives.bin", "sample_primitive_arrays.bin",
    "sample_binary_arrays.bin",
};

// Empty when the two are equal; otherwise where and how they first differ.
inline std::string firstDifference(const std::vector<std::uint8_t>& actual,
                                   const std::vector<std::uint8_t>& expected) {
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    if (i == actual.size() && i == expected.size()) return {};
    char text[160];
    std::snprintf(
        text, sizeof text, "first difference at offset %zu (0x%zx): actual %s, expected %s; sizes %zu vs %zu",
        i, i, i < actual.size() ? std::to_string(actual[i]).c_str() : "end",
        i < expected.size() ? std::to_string(expected[i]).c_str() : "end", actual.size(), expected.size());
    return text;
}

}  // namespace nrbf_test
