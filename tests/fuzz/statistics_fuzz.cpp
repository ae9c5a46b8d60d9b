// The statistics file's reader, on bytes in memory: whatever text it starts from, what it reads
// writes and reads back the same, and nothing the writer writes is refused or cut short.
#include <string>
#include <vector>

#include "catalogue/level_statistics.h"
#include "target.h"

namespace {

std::string roundTrip(std::string_view text) {
    std::string error;
    const std::optional<levels::Statistics> read = levels::statisticsFromText(text, error);
    if (!read) return fuzzing::reasonGiven(error);
    std::vector<std::string> dropped;
    const std::optional<levels::Statistics> again =
        levels::statisticsFromText(levels::statisticsToText(*read), error, &dropped);
    if (!again || !dropped.empty()) return "what was read is refused when written back";
    return *again == *read ? "" : "what was read does not write and read back the same";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::require("statistics file", roundTrip(fuzzing::asText(data, size)));
    return 0;
}
