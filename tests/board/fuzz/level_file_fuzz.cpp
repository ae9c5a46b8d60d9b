// libFuzzer target for the two level-file readers. Built with PYRAMIDS_FUZZ (clang only):
//   CXX=clang++ CC=clang cmake -S . -B build-fuzz -DPYRAMIDS_FUZZ=ON
//   cmake --build build-fuzz --target level_file_fuzz
//   build-fuzz/tests/board/level_file_fuzz -max_total_time=180 NEW_DIR tests/board/fuzz/corpus
// An input that broke the property goes into tests/board/fuzz/corpus/ once the reader is
// mended, so the replay test keeps it mended.
#include <cstdio>
#include <cstdlib>

#include "level_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = level_fuzzing::checkLevelFile({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "level file property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
