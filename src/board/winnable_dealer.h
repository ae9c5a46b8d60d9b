#pragma once
// Dealing only boards that can be won: each deal of the blocks left is handed to the solver and
// kept when it proves the deal clears without a shuffle; otherwise the blocks are dealt again.
//
// The work is bounded twice: each search by the positions it may visit (a search that gives up
// counts as not proved), and the whole dealing by its deals and (unless the bounds leave it out)
// by the time spent in it. When a bound is reached the last deal is kept as it is, proved or not,
// so dealing always ends. A dealing may run in one call or in slices, one per frame, so a frame
// that draws never waits for it.
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "board/pile.h"

namespace platform {
class Random;
}

namespace board {

struct DealBounds {
    int deals = 40;                            // deals tried before the last one is kept unproved
    long positionsPerDeal = 3000;              // the solver's bound on each deal
    std::optional<double> milliseconds = 8.0;  // the whole dealing, checked between deals; none: no bound
};

// Deals and positions only: every machine, however slow, keeps the same deal of the same seed.
inline constexpr DealBounds untimedBounds{40, 3000, std::nullopt};

class WinnableDealer {
public:
    using Clock = std::chrono::steady_clock;

    explicit WinnableDealer(Mode mode, DealBounds bounds = {}) : mode_(mode), bounds_(bounds) {}

    // Starts dealing the blocks left on `pile` (its tiles and side are kept until a deal is made).
    void begin(const Pile& pile);
    // Deals and solves until a deal is proved, a bound is reached or `until` has passed (at least
    // one deal is made per call). True once the dealing is over.
    bool step(platform::Random& random, Clock::time_point until);
    // The whole dealing in one call: `pile` gets the deal kept.
    void deal(Pile& pile, platform::Random& random);

    bool done() const { return done_; }
    // The deal kept (or the last one tried while dealing goes on).
    const Pile& pile() const { return pile_; }
    // Whether the solver proved the kept deal winnable, and its line (block pairs, in order).
    bool proved() const { return proved_; }
    const std::vector<std::pair<int, int>>& line() const { return line_; }
    int deals() const { return deals_; }
    // The time spent dealing and solving, over every slice.
    double milliseconds() const { return std::chrono::duration<double, std::milli>(spent_).count(); }

private:
    Mode mode_;
    DealBounds bounds_;
    Pile pile_;
    bool done_ = true;
    bool proved_ = false;
    std::vector<std::pair<int, int>> line_;
    int deals_ = 0;
    Clock::duration spent_{};
};

}  // namespace board
