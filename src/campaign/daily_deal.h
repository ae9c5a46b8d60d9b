#pragma once
// The deal of the day: a level and a deal chosen from the date alone, so every player meets the
// same board on the same day, with no network. The UTC day's number is mixed with a fixed seed;
// the mix picks the deal's seed, and the day itself walks through the packaged levels of both
// kinds in turn (d1, s1, d2, s2, ...), so the days rotate through all of them.
//
// The streak is worked out from the first result of each day (a replay the same day counts
// nothing): a win the day after a won day adds one, any other win starts again at one, a loss
// ends it, and a day missed ends it too. A game counts for the day it was dealt on, so a win
// just past midnight still counts for the day before.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/level_statistics.h"

namespace campaign {

// Days since 1970-01-01 in UTC.
int utcDay(std::time_t time);

struct DailyChoice {
    int day = 0;
    levels::BoardKind kind = levels::BoardKind::DoubleSided;
    std::string levelFile;  // "d7", "s3"
    std::uint32_t seed = 0;
};

// The seed of the deal of `day`, the same whichever level that day plays.
std::uint32_t dailySeed(int day);

// The deal of `day` among the level files of the two kinds, in the catalogue's order; nothing
// when there is no level at all.
std::optional<DailyChoice> dailyChoice(int day, const std::vector<std::string>& doubleLevels,
                                       const std::vector<std::string>& singleLevels);

// The record after the result of a deal of the day played on `day`.
levels::DailyRecord withDailyResult(levels::DailyRecord record, int day, bool won, float seconds);
// The days in a row won as seen on `today`: a streak whose last day is neither today nor
// yesterday is over.
int streakOn(const levels::DailyRecord& record, int today);
// True when a result of today's deal is already counted.
inline bool doneOn(const levels::DailyRecord& record, int today) { return record.day == today; }

// The deal of the day being played, set by the main menu and read by chosenLevel(); none otherwise.
struct DailyGame {
    static inline std::optional<DailyChoice> playing;

    static inline std::optional<std::time_t> fixedTime;  // tests: the clock the menu reads

    // Today's UTC day, from the system's clock.
    static int today() { return utcDay(fixedTime ? *fixedTime : std::time(nullptr)); }
    static void play(const DailyChoice& choice) { playing = choice; }
    static void reset() { playing.reset(); }
};

}  // namespace campaign
