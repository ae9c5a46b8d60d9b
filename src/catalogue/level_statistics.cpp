/*
 * Keeps per-level game counts and the daily deal's record in memory, and mirrors them to a JSON
 * file. The constructors that take a directory load that file at once; each call that changes a
 * record first runs catchUp, then edits statistics_, then saves the whole set. Two free functions
 * convert between Statistics and text, and reading salvages what it can record by record. The flag
 * saves_ decides whether the file may be touched: load and setAside clear it through
 * keepFileInPlace when the file on disk has to stay as it is.
 */
#include "catalogue/level_statistics.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/data_directory.h"
#include "platform/json_reading.h"
#include "platform/log.h"

namespace levels {

namespace {

using Result = LevelRecord::Result;

// The words written here must match those readRecord accepts for "last"; none has no word, and
// levelsToJson leaves the member out for it.
const char* resultName(Result result) {
    switch (result) {
        case Result::won: return "won";
        case Result::lost: return "lost";
        case Result::none: break;
    }
    return "";
}

nlohmann::json levelsToJson(const std::map<std::string, LevelRecord>& records) {
    // Starting from an explicit object makes an empty map come out as {} rather than null, which
    // readLevels needs, since it expects an object for each kind.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [file, record] : records) {
        nlohmann::json& entry = out[file];
        entry["started"] = record.started;
        entry["won"] = record.won;
        if (record.bestSeconds >= 0) entry["best"] = record.bestSeconds;
        if (record.last != Result::none) entry["last"] = resultName(record.last);
    }
    return out;
}

// Reads one level's record; false, with the fault in the error text `level` shares, when it holds none.
bool readRecord(platform::JsonFields& level, LevelRecord& record) {
    std::string last;
    if (!level.read("started", record.started) || !level.read("won", record.won) ||
        !level.read("best", record.bestSeconds) || !level.read("last", last)) {
        return false;
    }
    if (record.started < 0) return level.fail("started", "must not be below 0");
    if (record.won < 0) return level.fail("won", "must not be below 0");
    // An absent "best" leaves bestSeconds at -1, so the sign is checked just when the member is
    // there; otherwise each level without a win would be refused.
    if (level.find("best") && record.bestSeconds < 0) return level.fail("best", "must not be below 0");
    if (last == "won") record.last = Result::won;
    else if (last == "lost") record.last = Result::lost;
    else if (level.find("last")) return level.fail("last", "must be \"won\" or \"lost\"");
    return true;
}

// Reads the levels of one board kind; a damaged record costs only itself, its fault added to `dropped`.
bool readLevels(const nlohmann::json& document, platform::JsonFields& fields, std::string_view kind,
                std::map<std::string, LevelRecord>& out, std::vector<std::string>& dropped) {
    const nlohmann::json* levels = fields.object(kind);
    // No object comes back both for an absent kind and for one of the wrong type; ok() tells them
    // apart, so absence reads as no records while a wrong type fails the whole file.
    if (!levels) return fields.ok();
    for (const auto& [file, value] : levels->items()) {
        std::string fault;  // each record's own, so that one fault does not stop the next record's reading
        platform::JsonFields root(document, fault);
        platform::JsonFields kindFields = root.inner(*levels, kind);
        LevelRecord record;
        // The record goes into `out` after every check has passed, so a half-read one is not kept.
        if (!value.is_object()) kindFields.fail(file, "must be an object");
        else if (platform::JsonFields level = kindFields.inner(value, file); readRecord(level, record)) out[file] = record;
        if (!fault.empty()) dropped.push_back(std::move(fault));
    }
    return true;
}

// Reads the deal of the day's record; a damaged one is dropped, its fault added to `dropped`, and
// the player starts that record afresh.
void readDaily(const nlohmann::json& document, DailyRecord& out, std::vector<std::string>& dropped) {
    const auto member = document.find("daily");
    if (member == document.end()) return;
    std::string fault;
    platform::JsonFields root(document, fault);
    DailyRecord record;
    if (!member->is_object()) {
        root.fail("daily", "must be an object");
    } else if (platform::JsonFields daily = root.inner(*member, "daily");
               daily.read("day", record.day) && daily.read("won", record.won) && daily.read("seconds", record.seconds) &&
               daily.read("streak", record.streak)) {
        // A day below 0 is refused because -1 means no deal played yet, and statisticsToText
        // writes no "daily" then. Seconds may be -1, the mark of a day not won.
        if (record.day < 0) daily.fail("day", "must not be below 0");
        else if (record.streak < 0) daily.fail("streak", "must not be below 0");
        else if (record.seconds < -1) daily.fail("seconds", "must not be below -1");
        else out = record;
    }
    if (!fault.empty()) dropped.push_back(std::move(fault));
}

// One more of a count, which stays at the most an int holds rather than wrapping below zero.
void countOne(int& count) {
    if (count < std::numeric_limits<int>::max()) ++count;
}

}  // namespace

std::string statisticsToText(const Statistics& statistics) {
    nlohmann::json document = {{"double", levelsToJson(statistics.doubleSided)},
                               {"single", levelsToJson(statistics.singleSided)}};
    if (statistics.daily.day >= 0) {
        const DailyRecord& d = statistics.daily;
        document["daily"] = {{"day", d.day}, {"won", d.won}, {"seconds", d.seconds}, {"streak", d.streak}};
    }
    // The replace handler puts a replacement character in place of invalid UTF-8, where the
    // default handler would throw in the middle of a save.
    return document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<Statistics> statisticsFromText(std::string_view text, std::string& error, std::vector<std::string>* dropped) {
    std::optional<nlohmann::json> document = platform::parseJsonData(text, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "must be an object";
        return std::nullopt;
    }
    Statistics statistics;
    std::vector<std::string> faults;
    platform::JsonFields fields(*document, error);
    // A fault in a kind itself lands in `error` and ends the reading; faults of single records
    // gather in `faults` and reach the caller on success alone.
    if (!readLevels(*document, fields, "double", statistics.doubleSided, faults) ||
        !readLevels(*document, fields, "single", statistics.singleSided, faults)) {
        return std::nullopt;
    }
    readDaily(*document, statistics.daily, faults);
    if (dropped) *dropped = std::move(faults);
    return statistics;
}

LevelStatistics::LevelStatistics(const std::string& dataDirectory, platform::Log& log, platform::FileAccess access)
    : path_(dataDirectory.empty() ? std::string() : dataDirectory + "/statistics.json"),
      log_(&log),
      saves_(!dataDirectory.empty() && access == platform::FileAccess::readWrite) {
    // Loading waits for the constructor body, when saves_ has its value, because load may clear
    // it.
    if (!path_.empty()) load();
}

LevelStatistics::LevelStatistics(platform::DataDirectory& directory, platform::Log& log)
    : path_(directory.path().empty() ? std::string() : directory.path() + "/statistics.json"),
      log_(&log),
      directory_(&directory),
      saves_(directory.usable()) {
    if (!path_.empty()) load();
}

// Asked anew before each write, as the directory's answer can change while the store lives; saves_
// is the store's own veto on top.
bool LevelStatistics::mayWrite() const { return saves_ && (!directory_ || directory_->mayWrite()); }

void LevelStatistics::catchUp() {
    if (!directory_ || !mayWrite() || directory_->holds() == readUnderHold_) return;
    // load leaves statistics_ alone when the file is missing or damaged, so without this reset the
    // old records would pass for the file's. Changes made in memory while writing was not allowed
    // are dropped here too.
    statistics_ = Statistics{};
    load();
}

LevelRecord LevelStatistics::record(BoardKind kind, const std::string& levelFile) const {
    const auto& records = statistics_.of(kind);
    // find rather than operator[], so asking about an unplayed level adds no entry.
    const auto found = records.find(levelFile);
    return found == records.end() ? LevelRecord{} : found->second;
}

void LevelStatistics::gameStarted(BoardKind kind, const std::string& levelFile) {
    catchUp();
    countOne(statistics_.of(kind)[levelFile].started);
    save();
}

bool LevelStatistics::gameWon(BoardKind kind, const std::string& levelFile, float seconds) {
    catchUp();
    LevelRecord& record = statistics_.of(kind)[levelFile];
    countOne(record.won);
    record.last = Result::won;
    // Fractions are cut: 95.7 gives 95, and a later 95.2 is then no new best. The cap of 2.0e9
    // lies below the largest int, and a negative or non-finite time becomes 0, so the cast stays
    // defined.
    const int whole = std::isfinite(seconds) && seconds >= 0.0f ? static_cast<int>(std::min(std::floor(seconds), 2.0e9f)) : 0;
    const bool best = record.bestSeconds < 0 || whole < record.bestSeconds;
    if (best) record.bestSeconds = whole;
    save();
    return best;
}

void LevelStatistics::gameLost(BoardKind kind, const std::string& levelFile) {
    catchUp();
    statistics_.of(kind)[levelFile].last = Result::lost;
    save();
}

void LevelStatistics::setDaily(const DailyRecord& record) {
    catchUp();
    statistics_.daily = record;
    save();
}

void LevelStatistics::load() {
    // Noted before reading, so that a load that returns early still counts for this hold and
    // catchUp does not repeat it on each change.
    if (directory_) readUnderHold_ = directory_->holds();
    platform::ReadProblem problem;
    const std::optional<std::string> text = platform::readFileText(path_, platform::readCap::playerFile, &problem);
    if (!text) {
        // saves_ stays as it was, so the first save creates the file.
        if (problem.kind == platform::ReadProblem::Kind::missing) return;  // no game finished yet
        if (problem.damaged()) return setAside("damaged statistics file, it " + problem.text);
        keepFileInPlace();
        log_->write(path_ + ": the statistics file " + problem.text + "; starting with none, and it will not be saved over");
        return;
    }
    std::string error;
    std::vector<std::string> dropped;
    std::optional<Statistics> read = statisticsFromText(*text, error, &dropped);
    if (!read) return setAside("damaged statistics file: " + error);
    if (!dropped.empty()) {
        std::string faults;
        for (const std::string& fault : dropped) faults += (faults.empty() ? "" : "; ") + fault;
        // The file itself still has the damaged records until the next save rewrites it without
        // them.
        log_->write(path_ + ": damaged records dropped, the others kept: " + faults);
    }
    statistics_ = std::move(*read);
}

void LevelStatistics::setAside(const std::string& fault) {
    // A run that may not write must not rename the file either. saves_ is left alone, so if the
    // directory is taken later, catchUp loads again and can move the file then.
    if (!mayWrite()) {
        log_->write(path_ + ": " + fault + "; left where it is, as this run saves nothing; starting with none");
    } else if (platform::keepAside(path_)) {
        log_->write(path_ + ": " + fault + "; moved aside to " + path_ + ".bad, starting with none");
    } else {
        keepFileInPlace();
        log_->write(path_ + ": " + fault + "; it cannot be moved aside, so it will not be saved over; starting with none");
    }
}

void LevelStatistics::keepFileInPlace() {
    // Nothing sets saves_ back, so this store stops writing for good, while its records go on
    // changing in memory.
    saves_ = false;
    if (directory_) directory_->reportKeptInPlace(path_);
}

void LevelStatistics::save() const {
    if (!mayWrite()) return;
    const std::string text = statisticsToText(statistics_);
    const bool written =
        directory_ ? directory_->write(path_, text) : platform::writeFileAtomically(path_, text.data(), text.size());
    // A failed write loses nothing in memory, and as each save writes the full set, the next
    // successful one makes up for it.
    if (!written) log_->write(path_ + ": could not write the statistics file");
}

}  // namespace levels
