// [Campaign][DailyDeal] the deal of the day from the date alone, its rotation through both kinds
// of levels, and the days in a row across midnight, replays and missed days.
#include <set>

#include <gtest/gtest.h>

#include "campaign/daily_deal.h"

namespace {

using campaign::dailyChoice;
using campaign::streakOn;
using campaign::withDailyResult;
using levels::DailyRecord;

// Checks the daily deal on plain values, with no app or clock. A day number and the two level
// lists go into dailyChoice, which gives a level and a seed; withDailyResult then folds each
// result into a DailyRecord, and streakOn and doneOn read that record for a given day. The lists
// differ in length so that the rotation has to deal with one kind running out first.
const std::vector<std::string> doubles{"d1", "d2", "d3"};
const std::vector<std::string> singles{"s1", "s2"};

TEST(DailyDeal, TheDayAloneChoosesTheLevelAndTheSeed) {
    constexpr std::time_t lastSecond = 20817LL * 86400 + 86399;  // 2026-12-30, 23:59:59 UTC
    EXPECT_EQ(campaign::utcDay(lastSecond), 20817);
    EXPECT_EQ(campaign::utcDay(lastSecond + 1), 20818);
    // The day is rounded down, not towards zero: plain integer division would put the second
    // before 1970 in day 0.
    EXPECT_EQ(campaign::utcDay(-1), -1);

    const auto today = dailyChoice(20817, doubles, singles);
    const auto again = dailyChoice(20817, doubles, singles);
    const auto tomorrow = dailyChoice(20818, doubles, singles);
    ASSERT_TRUE(today && again && tomorrow);
    EXPECT_EQ(today->levelFile, again->levelFile);
    EXPECT_EQ(today->seed, again->seed);
    EXPECT_NE(today->levelFile, tomorrow->levelFile);
    EXPECT_NE(today->seed, tomorrow->seed);
    // With no level of either kind there is nothing to choose, and the result is empty.
    EXPECT_FALSE(dailyChoice(20817, {}, {}));
}

TEST(DailyDeal, TheDaysRotateThroughEveryLevelOfBothKindsInTurn) {
    std::vector<std::string> seen;
    std::set<std::uint32_t> seeds;
    for (int day = 0; day < 5; ++day) {
        const auto choice = dailyChoice(20815 + day, doubles, singles);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->kind == levels::BoardKind::SingleSided, choice->levelFile[0] == 's');
        seen.push_back(choice->levelFile);
        seeds.insert(choice->seed);
    }
    // Five days over 3 + 2 levels leave no room for a repeat, so the full set means that each
    // level came up once.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()), (std::set<std::string>{"d1", "d2", "d3", "s1", "s2"}));
    EXPECT_EQ(seeds.size(), 5u);
    // Taking turns: d1 s1 d2 s2 d3 from the start of a round.
    const int round = 20815 - 20815 % 5;
    std::vector<std::string> order;
    for (int day = round; day < round + 5; ++day) order.push_back(dailyChoice(day, doubles, singles)->levelFile);
    // The day's remainder by 5 gives the place in the round. The kinds alternate until the singles
    // run out after s2, which leaves d3 for the last day.
    EXPECT_EQ(order, (std::vector<std::string>{"d1", "s1", "d2", "s2", "d3"}));
}

TEST(DailyDeal, TheStreakCountsFirstResultsOfDaysInARow) {
    struct Step {
        int day;
        bool won;
        int streak;   // in the record after the step
        int seconds;  // kept for the day
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Only the first result of a day counts, so a win after a loss on day 101 leaves the streak at
    // 0 and the seconds at -1, the value kept for a lost day. From day 101 to 103 a day is
    // missing, so that win starts again at 1.
    const Case cases[] = {
        {"days in a row", {{100, true, 1, 60}, {101, true, 2, 70}, {102, true, 3, 80}}},
        {"a replay the same day counts nothing", {{100, true, 1, 60}, {100, false, 1, 60}, {101, true, 2, 70}}},
        {"a loss first, then a win the same day", {{100, true, 1, 60}, {101, false, 0, -1}, {101, true, 0, -1}}},
        {"a missed day starts again", {{100, true, 1, 60}, {101, true, 2, 70}, {103, true, 1, 90}}},
        {"an older day never counts", {{100, true, 1, 60}, {99, true, 1, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DailyRecord record;
        for (const Step& step : c.steps) {
            // The record is passed from step to step, as the streak depends on the day before. The
            // half second shows that whole seconds are kept: 60.5 is stored as 60.
            record = withDailyResult(record, step.day, step.won, static_cast<float>(step.seconds) + 0.5f);
            EXPECT_EQ(record.streak, step.streak) << "day " << step.day;
            EXPECT_EQ(record.seconds, step.seconds) << "day " << step.day;
        }
    }
}

TEST(DailyDeal, TheStreakShownEndsWhenADayIsMissed) {
    const DailyRecord won{100, true, 60, 4};  // won in 60 s, four days in a row
    EXPECT_EQ(streakOn(won, 100), 4);
    EXPECT_EQ(streakOn(won, 101), 4) << "today's deal may still be won";
    // The last win was on day 100 and day 101 passed without one, so the 4 still in the record no
    // longer counts.
    EXPECT_EQ(streakOn(won, 102), 0);
    EXPECT_EQ(streakOn(DailyRecord{100, false, -1, 0}, 100), 0);
    EXPECT_TRUE(campaign::doneOn(won, 100));
    EXPECT_FALSE(campaign::doneOn(won, 101));
}

}  // namespace
