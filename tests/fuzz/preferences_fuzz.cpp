// The preference file's reader, on bytes in memory: whatever text it starts from, the preferences
// it keeps write a text that reads back the same, with no key dropped.
#include "platform/prefs.h"
#include "target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<platform::StoredPreferences> read = platform::preferencesFromText(fuzzing::asText(data, size));
    if (!read) return 0;
    const std::optional<platform::StoredPreferences> again =
        platform::preferencesFromText(platform::preferencesToText(read->ints, read->floats));
    const bool same = again && again->ints == read->ints && again->floats == read->floats && again->wrongKind.empty() &&
                      again->outOfRange.empty();
    fuzzing::require("preference file", same ? "" : "what was kept does not write and read back the same");
    return 0;
}
