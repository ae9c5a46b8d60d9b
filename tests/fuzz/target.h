#pragma once
// What every fuzz target shares: its input as text, and a broken property that stops the run
// with what broke, so that libFuzzer keeps the input as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts when `problem` (what the property's check answered) is not empty.
inline void require(std::string_view property, const std::string& problem) {
    if (problem.empty()) return;
    std::fprintf(stderr, "%.*s property broken: %s\n", static_cast<int>(property.size()), property.data(),
                 problem.c_str());
    std::abort();
}

// The answer of a reader's check: a refusal must say why.
inline std::string reasonGiven(const std::string& error) {
    return error.empty() ? "refused without a reason" : "";
}

}  // namespace fuzzing
