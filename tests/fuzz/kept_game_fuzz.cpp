// The kept game: whatever file the menu finds, what it reads writes and reads back the same, and
// laying it on a level either gives a pile or says why, never a fault.
#include "board/level_file.h"
#include "catalogue/kept_game.h"
#include "target.h"

namespace {

// One layer of two rows of two, every block free: the level the seed games are kept for.
const board::Pile& quad() {
    static const board::Pile pile = [] {
        std::string error;
        return board::Pile(*board::parseLevelFile("Quad\n1\n2\n2\n4\n11\n11\n", error));
    }();
    return pile;
}

std::string check(std::string_view text) {
    std::string error;
    const std::optional<levels::KeptGame> read = levels::keptGameFromText(text, error);
    if (!read) return fuzzing::reasonGiven(error);
    const std::optional<levels::KeptGame> again = levels::keptGameFromText(levels::keptGameToText(*read), error);
    if (!again || !(*again == *read)) return "what was read does not write and read back the same";
    error.clear();
    const std::optional<board::Pile> pile = levels::keptPile(*read, quad(), error);
    if (!pile) return fuzzing::reasonGiven(error);
    return pile->blockCount() == static_cast<int>(read->tiles.size()) - 2 * static_cast<int>(read->taken.size())
               ? ""
               : "the pile does not hold the deal less the pairs taken";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::require("kept game", check(fuzzing::asText(data, size)));
    return 0;
}
