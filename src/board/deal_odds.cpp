/*
 * Estimates how winnable a level is by dealing it repeatedly and letting the solver play each
 * deal. Every deal starts from a fresh copy of the level, while one random generator runs on
 * through all deals and shuffles. Only the first search of a deal is timed and counted as won,
 * lost or unknown; the searches after shuffles affect wonWithShuffles alone.
 */
#include "board/deal_odds.h"

#include <algorithm>
#include <chrono>

#include "board/dealing.h"
#include "board/solver.h"
#include "platform/random.h"

namespace board {

namespace {

// Takes out of `pile` every block of its deal that `left` does not list.
void keepOnly(Pile& pile, const std::vector<int>& left) {
    std::vector<char> keep(static_cast<std::size_t>(pile.dealtCount()), 0);
    // The numbers in `left` index the list unchecked, so they must lie below dealtCount().
    for (int n : left) keep[static_cast<std::size_t>(n)] = 1;
    for (int n = 0; n < pile.dealtCount(); ++n) {
        const Cell c = pile.cellOf(n);
        if (pile.present(n) && !keep[static_cast<std::size_t>(n)]) pile.removeBlock(c.x, c.y, c.z);
    }
}

}  // namespace

double DealOdds::medianMilliseconds() const {
    if (milliseconds.empty()) return 0.0;
    std::vector<double> sorted = milliseconds;
    // Only the middle value needs its sorted place, so a full sort is spared. An even count takes
    // the upper middle: of 4 times, index 2, the third smallest.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

double DealOdds::slowestMilliseconds() const {
    return milliseconds.empty() ? 0.0 : *std::max_element(milliseconds.begin(), milliseconds.end());
}

DealOdds measureDeals(const Pile& level, Mode mode, int deals, std::uint32_t seed, long maxPositions) {
    DealOdds odds;
    platform::Random random;
    random.seed(seed);
    for (int d = 0; d < deals; ++d) {
        Pile pile = level;
        dealWithAFreePair(pile, mode, random);
        const auto started = std::chrono::steady_clock::now();
        Solution solution = Solver(pile, mode).solve(maxPositions);
        odds.milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        ++odds.deals;
        switch (solution.outcome) {
            case Outcome::Won: ++odds.won; break;
            case Outcome::Lost: ++odds.lost; break;
            case Outcome::Unknown: ++odds.unknown; break;
        }
        // Only a lost deal is shuffled; a win or an unknown result ends the loop. Each round keeps
        // the blocks left at the solver's furthest point and deals those anew. A deal won at once
        // skips the loop and still counts below.
        for (int shuffle = 1; solution.outcome == Outcome::Lost && shuffle <= shufflesPerGame; ++shuffle) {
            keepOnly(pile, solution.furthest);
            dealWithAFreePair(pile, mode, random);
            solution = Solver(pile, mode).solve(maxPositions);
        }
        if (solution.outcome == Outcome::Won) ++odds.wonWithShuffles;
    }
    return odds;
}

}  // namespace board
