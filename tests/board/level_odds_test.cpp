// [Board][Levels] every packaged level is won often enough: a few dozen deals of each, made as the
// game makes them and decided by the solver, held to the bar the levels are drawn for (nine deals
// in ten cleared without a shuffle, ninety-nine in a hundred with the game's three shuffles).
// tools/levels/level_table.py measures the same over 200 deals for the table in the levels' README.
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "board/deal_odds.h"
#include "board/level_file.h"
#include "platform/files.h"

namespace {

constexpr int deals = 40;
constexpr std::uint32_t seed = 1;
constexpr long positionsPerSearch = 20'000;  // a tenth of the tool's: the bar's deals settle far sooner
constexpr double winnableBar = 0.90;
constexpr double withShufflesBar = 0.99;

// The level's name and its odds, as one line of the failure message.
std::string describe(const std::string& file, const std::string& name, const board::DealOdds& odds) {
    char line[200];
    std::snprintf(line, sizeof line, "\n  %s \"%s\": won %d of %d without a shuffle, %d with shuffles (%d unknown)",
                  file.c_str(), name.c_str(), odds.won, odds.deals, odds.wonWithShuffles, odds.unknown);
    return line;
}

TEST(PackagedLevels, EveryLevelIsWonNineTimesInTenWithoutAShuffleAndAlmostAlwaysWithThem) {
    struct Kind {
        char letter;
        board::Mode mode;
    };
    std::string below;
    for (const Kind kind : {Kind{'d', board::Mode::DoubleSided}, Kind{'s', board::Mode::SingleSided}}) {
        int levels = 0;
        for (int number = 1;; ++number) {
            const std::string file = kind.letter + std::to_string(number);
            const std::optional<std::string> text = platform::readFileText(
                std::string(PYRAMIDS_SOURCE_DIR) + "/assets/Levels/" + file, platform::readCap::levelFile);
            if (!text) break;  // the numbering ends here, as it does for the catalogue
            ++levels;
            std::string error;
            const std::optional<board::LevelFile> level = board::parseLevelFile(*text, error);
            if (!level) {
                below += "\n  " + file + ": " + error;
                continue;
            }
            const board::DealOdds odds =
                board::measureDeals(board::Pile(*level), kind.mode, deals, seed, positionsPerSearch);
            if (odds.winnable() < winnableBar || odds.winnableWithShuffles() < withShufflesBar) {
                below += describe(file, level->name, odds);
            }
        }
        EXPECT_GT(levels, 0) << "no level file " << kind.letter << "1";
    }
    EXPECT_TRUE(below.empty()) << "below the bar over " << deals << " deals from seed " << seed << ":" << below;
}

}  // namespace
