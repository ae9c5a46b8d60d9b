/*
 * Deals a private copy of the pile again and again, handing each playable deal to a new Solver,
 * until one is proved won or a bound is reached. begin() has to come before step(), because a
 * fresh dealer counts as done and would deal nothing.
 */
#include "board/winnable_dealer.h"

#include "board/dealing.h"
#include "board/solver.h"

namespace board {

void WinnableDealer::begin(const Pile& pile) {
    pile_ = pile;
    done_ = false;
    proved_ = false;
    line_.clear();
    deals_ = 0;
    spent_ = {};
}

bool WinnableDealer::step(platform::Random& random, Clock::time_point until) {
    while (!done_) {
        const Clock::time_point started = Clock::now();
        pile_.deal(dealTiles(pile_.blockCount(), highestTile(mode_), random));
        ++deals_;
        // A deal with no free pair is lost at once; the solver need not look at it.
        if (pile_.freePairCount(mode_) > 0 || pile_.blockCount() == 0) {
            Solution solution = Solver(pile_, mode_).solve(bounds_.positionsPerDeal);
            if (solution.outcome == Outcome::Won) {
                proved_ = true;
                line_ = std::move(solution.pairs);
            }
        }
        const Clock::time_point ended = Clock::now();
        spent_ += ended - started;
        // With no time bound this stays false, and only a proof or the deal count ends the loop.
        const bool outOfTime = bounds_.milliseconds && milliseconds() >= *bounds_.milliseconds;
        done_ = proved_ || deals_ >= bounds_.deals || outOfTime;
        if (ended >= until) break;
    }
    return done_;
}

void WinnableDealer::deal(Pile& pile, platform::Random& random) {
    begin(pile);
    // The clock does not reach max(), so this one call runs until done_.
    step(random, Clock::time_point::max());
    pile = pile_;
}

}  // namespace board
