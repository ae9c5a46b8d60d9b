// The settings file: the NRBF reader and the settings record read from its graph.
#include "settings_check.h"
#include "target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::require("settings", fuzzing::checkSettingsStream({data, size}));
    return 0;
}
