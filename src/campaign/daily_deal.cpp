#include "campaign/daily_deal.h"

#include <algorithm>
#include <cmath>

namespace campaign {

namespace {

// Every player's deal of a day comes from this and the day's number.
constexpr std::uint64_t everyonesSeed = 0x70797261'6d696473ull;

// splitmix64's finaliser: neighbouring days give unrelated seeds.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

int utcDay(std::time_t time) {
    const std::int64_t seconds = static_cast<std::int64_t>(time);
    return static_cast<int>((seconds >= 0 ? seconds : seconds - 86399) / 86400);
}

std::uint32_t dailySeed(int day) {
    return static_cast<std::uint32_t>(mix(everyonesSeed ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(day))));
}

std::optional<DailyChoice> dailyChoice(int day, const std::vector<std::string>& doubleLevels,
                                       const std::vector<std::string>& singleLevels) {
    const int doubles = static_cast<int>(doubleLevels.size());
    const int singles = static_cast<int>(singleLevels.size());
    const int total = doubles + singles;
    if (total == 0) return std::nullopt;
    // Both kinds take turns while both last; the longer list's rest follows on its own.
    const int turn = ((day % total) + total) % total;
    const int paired = 2 * std::min(doubles, singles);
    bool single = false;
    int index = 0;
    if (turn < paired) {
        single = turn % 2 == 1;
        index = turn / 2;
    } else {
        single = singles > doubles;
        index = paired / 2 + (turn - paired);
    }
    DailyChoice choice;
    choice.day = day;
    choice.kind = single ? levels::BoardKind::SingleSided : levels::BoardKind::DoubleSided;
    choice.levelFile = (single ? singleLevels : doubleLevels)[static_cast<std::size_t>(index)];
    choice.seed = dailySeed(day);
    return choice;
}

levels::DailyRecord withDailyResult(levels::DailyRecord record, int day, bool won, float seconds) {
    if (record.day >= day) return record;  // only a day's first result counts (and never an older day's)
    const bool continues = record.won && record.day == day - 1;
    record.streak = won ? (continues ? record.streak + 1 : 1) : 0;
    record.day = day;
    record.won = won;
    record.seconds = won && std::isfinite(seconds) && seconds >= 0.0f ? static_cast<int>(std::min(std::floor(seconds), 2.0e9f)) : -1;
    return record;
}

int streakOn(const levels::DailyRecord& record, int today) {
    return record.won && (record.day == today || record.day == today - 1) ? record.streak : 0;
}

}  // namespace campaign
