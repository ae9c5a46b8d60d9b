#pragma once
// Statistics per level: for each level of each board kind, the games started and won, the best
// time of a win and how the last game that ended went. They are kept in their own file, the data
// directory + "/statistics.json", never in the settings file, whose format other readers rely on:
//
//     {"double": {"d12": {"started": 3, "won": 1, "best": 95, "last": "won"}}, "single": {},
//      "daily": {"day": 20817, "won": true, "seconds": 140, "streak": 3}}
//
// "daily" is the deal of the day's record (campaign/daily_deal.h), there once one was played; a
// damaged one is dropped like a damaged level record.
//
// The file is rewritten atomically after every change. A damaged record (a member of the wrong
// kind, a count below zero) is dropped with one log line and the others are kept; a file that is
// there but holds no statistics (not JSON, "double" or "single" no object, no regular file, too
// large) is moved aside with one log line and the game starts with none; one that cannot be
// read, or moved aside, is never saved over. Counts stay at the most an int holds. A store of a game that
// does not hold its data directory reads the file and writes nothing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {
class DataDirectory;
class Log;
}

namespace levels {

// The two board kinds, each with its own levels.
enum class BoardKind { DoubleSided, SingleSided };

// What is kept of one level.
struct LevelRecord {
    enum class Result { none, won, lost };

    int started = 0;
    int won = 0;
    int bestSeconds = -1;        // the fastest win in whole seconds, as the clock shows it; -1 before one
    Result last = Result::none;  // how the last game that ended went

    bool operator==(const LevelRecord&) const = default;
};

// The deal of the day: the first result of the last day it was played, and the days in a row won
// up to that day.
struct DailyRecord {
    int day = -1;       // days since 1970-01-01 (UTC); -1 before the first
    bool won = false;
    int seconds = -1;   // the time of that day's win in whole seconds; -1 when it was not won
    int streak = 0;
    bool operator==(const DailyRecord&) const = default;
};

// Every level's record by board kind and level file name ("d12").
struct Statistics {
    std::map<std::string, LevelRecord> doubleSided;
    std::map<std::string, LevelRecord> singleSided;
    DailyRecord daily;

    std::map<std::string, LevelRecord>& of(BoardKind kind) { return kind == BoardKind::SingleSided ? singleSided : doubleSided; }
    const std::map<std::string, LevelRecord>& of(BoardKind kind) const {
        return kind == BoardKind::SingleSided ? singleSided : doubleSided;
    }
    bool operator==(const Statistics&) const = default;
};

// The statistics as the file's text.
std::string statisticsToText(const Statistics& statistics);
// The statistics a file's text holds; nothing, with the first fault in `error`, when it holds none.
// A damaged level record is left out, its fault added to `dropped` when given.
std::optional<Statistics> statisticsFromText(std::string_view text, std::string& error,
                                             std::vector<std::string>* dropped = nullptr);

class LevelStatistics {
public:
    // A store in memory only (tests and tools).
    LevelStatistics() = default;
    // The store of `dataDirectory` + "/statistics.json", read at once; an empty directory keeps
    // nothing, FileAccess::readOnly writes nothing. The log must outlive the store.
    LevelStatistics(const std::string& dataDirectory, platform::Log& log, platform::FileAccess access);
    // The store of the app's data directory, writing only while the app may write there (and
    // reading the file again first when it has only now taken the directory).
    LevelStatistics(platform::DataDirectory& directory, platform::Log& log);

    // The record of a level; an empty one when nothing is kept of it.
    LevelRecord record(BoardKind kind, const std::string& levelFile) const;
    // Counts a game of the level started.
    void gameStarted(BoardKind kind, const std::string& levelFile);
    // Counts a win after `seconds` of play; true when its whole seconds beat the best time (or
    // it is the level's first win).
    bool gameWon(BoardKind kind, const std::string& levelFile, float seconds);
    // Counts a loss.
    void gameLost(BoardKind kind, const std::string& levelFile);
    // The deal of the day's record, and storing a new one.
    const DailyRecord& daily() const { return statistics_.daily; }
    void setDaily(const DailyRecord& record);

    const Statistics& all() const { return statistics_; }
    // The file's path; empty when nothing is kept.
    const std::string& path() const { return path_; }

private:
    void load();
    bool mayWrite() const;
    // Reads the file again when the data directory was taken since it was read.
    void catchUp();
    void setAside(const std::string& fault);
    // Stops saving over a file that must be kept as it is, and says so on screen.
    void keepFileInPlace();
    void save() const;

    std::string path_;
    platform::Log* log_ = nullptr;
    platform::DataDirectory* directory_ = nullptr;
    int readUnderHold_ = 0;  // the directory's holds() when the file was read
    bool saves_ = false;  // false: nothing kept, read-only, or the file in place must not be written over
    Statistics statistics_;
};

}  // namespace levels
