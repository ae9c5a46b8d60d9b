// libFuzzer target for the NRBF reader and writer. Built with PYRAMIDS_FUZZ (clang only):
//   CXX=clang++ cmake -S . -B build-fuzz && cmake --build build-fuzz --target nrbf_fuzz
//   build-fuzz/.../nrbf_fuzz -max_total_time=180 <new corpus dir> tests/platform/nrbf/corpus
// A failing input goes into tests/platform/nrbf/corpus/, which nrbf_tests replays.

#include <cstdio>
#include <cstdlib>

#include "../stream_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = nrbf_test::checkStream({data, size});
    if (!problem.empty()) {
        std::fprintf(stderr, "nrbf property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
