// The localisation table reader: a table is read whole, or refused with a reason.
#include "target.h"
#include "text/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    std::string error;
    if (!text::readStringTable(fuzzing::asText(data, size), document, error)) {
        fuzzing::require("string table", fuzzing::reasonGiven(error));
    }
    return 0;
}
