/*
 * Measures dealing by repeating it on copies of one level and adding up the results. Each
 * measurement seeds one random generator and lets it run on through its deals, so the same
 * arguments repeat the same deals as long as no search or dealing depends on the clock. The times
 * kept per deal feed the median and slowest figures, which are 0 when nothing was measured.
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
    // A flag per block number makes the test below a plain lookup. The numbers in `left` must
    // belong to the pile's current deal, or they would index outside the flags.
    std::vector<char> keep(static_cast<std::size_t>(pile.dealtCount()), 0);
    for (int n : left) keep[static_cast<std::size_t>(n)] = 1;
    for (int n = 0; n < pile.dealtCount(); ++n) {
        const Cell c = pile.cellOf(n);
        if (pile.present(n) && !keep[static_cast<std::size_t>(n)]) pile.removeBlock(c.x, c.y, c.z);
    }
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    // Only the middle element needs its sorted place, so a full sort is spared; the list is taken
    // by value because this reorders it. With an even count the upper middle is returned: 1, 2, 3,
    // 4 gives 3.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double slowest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

double DealOdds::medianMilliseconds() const { return median(milliseconds); }
double DealOdds::slowestMilliseconds() const { return slowest(milliseconds); }
double WinnableDealing::medianMilliseconds() const { return median(milliseconds); }
double WinnableDealing::slowestMilliseconds() const { return slowest(milliseconds); }

WinnableDealing measureWinnableDealing(const Pile& level, Mode mode, int dealings, std::uint32_t seed, DealBounds bounds) {
    WinnableDealing measured;
    platform::Random random;
    random.seed(seed);
    WinnableDealer dealer(mode, bounds);
    for (int d = 0; d < dealings; ++d) {
        // A fresh copy each time, so that one dealing leaves no tiles behind in `level` for the
        // next.
        Pile pile = level;
        dealer.deal(pile, random);
        ++measured.dealings;
        measured.deals += dealer.deals();
        measured.proved += dealer.proved() ? 1 : 0;
        measured.milliseconds.push_back(dealer.milliseconds());
    }
    return measured;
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
        // Times the solver alone, without the dealing before it or the searches after shuffles.
        odds.milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        ++odds.deals;
        switch (solution.outcome) {
            case Outcome::Won: ++odds.won; break;
            case Outcome::Lost: ++odds.lost; break;
            case Outcome::Unknown: ++odds.unknown; break;
        }
        // Only a proved loss is shuffled; an Unknown result ends the deal uncounted here. Shuffles
        // draw from the same generator, so how one deal ends also changes the deals after it.
        for (int shuffle = 1; solution.outcome == Outcome::Lost && shuffle <= shufflesPerGame; ++shuffle) {
            // The blocks left at the furthest point are numbered by the deal just searched, so the
            // pile is cut down to them before new tiles are dealt.
            keepOnly(pile, solution.furthest);
            dealWithAFreePair(pile, mode, random);
            solution = Solver(pile, mode).solve(maxPositions);
        }
        // Deals won without a shuffle count here too, so this is never less than `won`.
        if (solution.outcome == Outcome::Won) ++odds.wonWithShuffles;
    }
    return odds;
}

}  // namespace board
