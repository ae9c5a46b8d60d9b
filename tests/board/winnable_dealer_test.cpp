// [Board][WinnableDealer] every deal kept on a packaged level is proved winnable and its line
// clears the pile through the removal rules; the bounds end a dealing that finds no such deal.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "board/level_file.h"
#include "board/solver.h"
#include "board/winnable_dealer.h"
#include "platform/files.h"
#include "platform/random.h"
#include "solver_line.h"

namespace {

using board::Mode;
using board::Pile;

TEST(WinnableDealer, EveryDealKeptOnEveryPackagedLevelIsWonByItsLine) {
    int levels = 0;
    for (const auto& [letter, mode] : {std::pair{'d', Mode::DoubleSided}, std::pair{'s', Mode::SingleSided}}) {
        for (int number = 1;; ++number) {
            const std::string file = letter + std::to_string(number);
            const std::optional<std::string> text = platform::readFileText(
                std::string(PYRAMIDS_SOURCE_DIR) + "/assets/Levels/" + file, platform::readCap::levelFile);
            if (!text) break;
            ++levels;
            std::string error;
            const std::optional<board::LevelFile> level = board::parseLevelFile(*text, error);
            ASSERT_TRUE(level) << file << ": " << error;
            // No time bound: whether a deal is proved must not hang on the machine's speed (or a sanitizer's).
            board::WinnableDealer dealer(mode, board::untimedBounds);
            for (std::uint32_t seed = 1; seed <= 200; ++seed) {
                platform::Random random;
                random.seed(seed);
                Pile pile(*level);
                dealer.deal(pile, random);
                ASSERT_TRUE(dealer.proved()) << file << " seed " << seed << " after " << dealer.deals() << " deals";
                ASSERT_EQ(pile, dealer.pile());
                ASSERT_EQ(board::Solver(pile, mode).solve(3000).outcome, board::Outcome::Won) << file << " seed " << seed;
                board_testing::expectLineClears(pile, mode, dealer.line());
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
    EXPECT_EQ(levels, 80);
}

// A single-sided pillar of four: only its top block is ever free, so no deal can be won.
Pile pillar() {
    std::string error;
    const std::optional<board::LevelFile> level =
        board::parseLevelFile("Pillar\n4\n1\n1\n4\n1\n1\n1\n4\n1\n1\n1\n4\n1\n1\n1\n4\n1\n", error);
    EXPECT_TRUE(level) << error;
    return level ? Pile(*level) : Pile();
}

TEST(WinnableDealer, KeepsTheLastDealWhenABoundEndsTheSearch) {
    struct Case {
        const char* bound;
        board::DealBounds bounds;
        int deals;  // the deals made, or 0 for "fewer than the bound on deals"
    };
    for (const Case& c : {Case{"deals", {25, 3000, 1e9}, 25}, Case{"time", {1'000'000'000, 3000, 1.0}, 0}}) {
        SCOPED_TRACE(c.bound);
        platform::Random random;
        random.seed(3);
        Pile pile = pillar();
        board::WinnableDealer dealer(Mode::SingleSided, c.bounds);
        dealer.deal(pile, random);
        EXPECT_TRUE(dealer.done());
        EXPECT_FALSE(dealer.proved());
        EXPECT_TRUE(dealer.line().empty());
        if (c.deals) EXPECT_EQ(dealer.deals(), c.deals);
        else EXPECT_LT(dealer.deals(), c.bounds.deals);
        EXPECT_EQ(pile.blockCount(), 4);
        EXPECT_NE(pile.tile(0), 0);  // dealt all the same
    }
}

TEST(WinnableDealer, SlicesEndAtTheirTimeAndFinishTheSameDealingAsOneCall) {
    std::string error;
    const std::optional<std::string> text =
        platform::readFileText(std::string(PYRAMIDS_SOURCE_DIR) + "/assets/Levels/d1", platform::readCap::levelFile);
    const std::optional<board::LevelFile> level = board::parseLevelFile(text.value_or(""), error);
    ASSERT_TRUE(level) << error;
    const Pile start(*level);  // piles compare equal only as copies of one
    int dealtAgain = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::Random whole, sliced;
        whole.seed(seed);
        sliced.seed(seed);
        Pile once = start;
        board::WinnableDealer dealer(Mode::DoubleSided, board::untimedBounds);
        dealer.deal(once, whole);

        board::WinnableDealer stepped(Mode::DoubleSided, board::untimedBounds);
        stepped.begin(start);
        int slices = 0;
        // A slice whose time is already over still makes one deal, so every slice moves on.
        while (!stepped.step(sliced, board::WinnableDealer::Clock::time_point::min())) ++slices;
        EXPECT_EQ(slices + 1, stepped.deals());
        EXPECT_EQ(stepped.pile(), once) << "seed " << seed;
        dealtAgain += slices;
    }
    EXPECT_GT(dealtAgain, 0) << "no seed needed a second deal: the slices were never tried";
}

}  // namespace
