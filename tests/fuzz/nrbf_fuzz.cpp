// The MS-NRBF reader and writer: what reads writes, and the writer's bytes are a fixed point.
#include "nrbf_check.h"
#include "target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::require("nrbf", fuzzing::checkNrbfStream({data, size}));
    return 0;
}
