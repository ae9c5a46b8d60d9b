// libFuzzer target for reading settings files: the MS-NRBF reader and the settings record read
// from its graph. Built with PYRAMIDS_FUZZ (clang only), seeded with the NRBF corpus:
//   build-fuzz/tests/catalogue/settings_fuzz -max_total_time=180 NEW_DIR tests/platform/nrbf/corpus
// An input that breaks the property goes into tests/platform/nrbf/corpus/, which both
// nrbf_tests and catalogue_tests replay.
#include <cstdio>
#include <cstdlib>

#include "../settings_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = settings_checking::checkSettingsStream({data, size});
    if (!problem.empty()) {
        std::fprintf(stderr, "settings property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
