#pragma once
// The property the fuzzer checks and the corpus test replays: any input either fails to read
// with a reason, or reads into a graph; a graph that writes must read back, and writing that
// again must give the same bytes (the writer's layout is a fixed point).

#include <cstdint>
#include <span>
#include <string>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace fuzzing {

// Empty when the property holds, otherwise what broke.
inline std::string checkNrbfStream(std::span<const std::uint8_t> bytes) {
    using namespace platform::nrbf;
    std::string error;
    auto graph = read(bytes, &error);
    if (!graph) return error.empty() ? "read failed without a reason" : "";
    if (!error.empty()) return "read succeeded but reported: " + error;
    auto written = write(*graph, &error);
    if (!written) return error.empty() ? "write failed without a reason" : "";
    auto again = read(*written, &error);
    if (!again) return "the writer's output does not read back: " + error;
    auto rewritten = write(*again, &error);
    if (!rewritten) return "the writer's output read back does not write: " + error;
    if (*rewritten != *written) return "writing what the writer wrote gives other bytes";
    return {};
}

}  // namespace fuzzing
