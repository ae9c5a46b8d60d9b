// The two level-file readers (the board's and the catalogue's header), held to one property.
#include "level_file_check.h"
#include "target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::require("level file", fuzzing::checkLevelFile(fuzzing::asText(data, size)));
    return 0;
}
