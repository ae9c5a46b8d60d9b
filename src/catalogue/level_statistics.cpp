#include "catalogue/level_statistics.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace levels {

namespace {

using Result = LevelRecord::Result;

const char* resultName(Result result) {
    switch (result) {
        case Result::won: return "won";
        case Result::lost: return "lost";
        case Result::none: break;
    }
    return "";
}

nlohmann::json levelsToJson(const std::map<std::string, LevelRecord>& records) {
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

bool readLevels(platform::JsonFields& fields, std::string_view kind, std::map<std::string, LevelRecord>& out) {
    const nlohmann::json* levels = fields.object(kind);
    if (!levels) return fields.ok();
    platform::JsonFields kindFields = fields.inner(*levels, kind);
    for (const auto& [file, value] : levels->items()) {
        if (!value.is_object()) return kindFields.fail(file, "must be an object");
        platform::JsonFields level = kindFields.inner(value, file);
        LevelRecord record;
        std::string last;
        if (!level.read("started", record.started) || !level.read("won", record.won) ||
            !level.read("best", record.bestSeconds) || !level.read("last", last)) {
            return false;
        }
        if (record.started < 0) return level.fail("started", "must not be below 0");
        if (record.won < 0) return level.fail("won", "must not be below 0");
        if (level.find("best") && record.bestSeconds < 0) return level.fail("best", "must not be below 0");
        if (last == "won") record.last = Result::won;
        else if (last == "lost") record.last = Result::lost;
        else if (level.find("last")) return level.fail("last", "must be \"won\" or \"lost\"");
        out[file] = record;
    }
    return true;
}

bool readDaily(platform::JsonFields& fields, DailyRecord& out) {
    const nlohmann::json* daily = fields.object("daily");
    if (!daily) return fields.ok();
    platform::JsonFields record = fields.inner(*daily, "daily");
    if (!record.read("day", out.day) || !record.read("won", out.won) || !record.read("seconds", out.seconds) ||
        !record.read("streak", out.streak)) {
        return false;
    }
    if (out.day < 0) return record.fail("day", "must not be below 0");
    if (out.streak < 0) return record.fail("streak", "must not be below 0");
    if (out.seconds < -1) return record.fail("seconds", "must not be below -1");
    return true;
}

}  // namespace

std::string statisticsToText(const Statistics& statistics) {
    nlohmann::json document = {{"double", levelsToJson(statistics.doubleSided)},
                               {"single", levelsToJson(statistics.singleSided)}};
    if (statistics.daily.day >= 0) {
        const DailyRecord& d = statistics.daily;
        document["daily"] = {{"day", d.day}, {"won", d.won}, {"seconds", d.seconds}, {"streak", d.streak}};
    }
    return document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<Statistics> statisticsFromText(std::string_view text, std::string& error) {
    std::optional<nlohmann::json> document = platform::parseJsonData(text, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "must be an object";
        return std::nullopt;
    }
    Statistics statistics;
    platform::JsonFields fields(*document, error);
    if (!readLevels(fields, "double", statistics.doubleSided) || !readLevels(fields, "single", statistics.singleSided) ||
        !readDaily(fields, statistics.daily)) {
        return std::nullopt;
    }
    return statistics;
}

LevelStatistics::LevelStatistics(const std::string& dataDirectory, platform::Log& log, platform::FileAccess access)
    : path_(dataDirectory.empty() ? std::string() : dataDirectory + "/statistics.json"),
      log_(&log),
      saves_(!dataDirectory.empty() && access == platform::FileAccess::readWrite) {
    if (!path_.empty()) load();
}

LevelRecord LevelStatistics::record(BoardKind kind, const std::string& levelFile) const {
    const auto& records = statistics_.of(kind);
    const auto found = records.find(levelFile);
    return found == records.end() ? LevelRecord{} : found->second;
}

void LevelStatistics::gameStarted(BoardKind kind, const std::string& levelFile) {
    ++statistics_.of(kind)[levelFile].started;
    save();
}

bool LevelStatistics::gameWon(BoardKind kind, const std::string& levelFile, float seconds) {
    LevelRecord& record = statistics_.of(kind)[levelFile];
    ++record.won;
    record.last = Result::won;
    const int whole = std::isfinite(seconds) && seconds >= 0.0f ? static_cast<int>(std::min(std::floor(seconds), 2.0e9f)) : 0;
    const bool best = record.bestSeconds < 0 || whole < record.bestSeconds;
    if (best) record.bestSeconds = whole;
    save();
    return best;
}

void LevelStatistics::gameLost(BoardKind kind, const std::string& levelFile) {
    statistics_.of(kind)[levelFile].last = Result::lost;
    save();
}

void LevelStatistics::setDaily(const DailyRecord& record) {
    statistics_.daily = record;
    save();
}

void LevelStatistics::load() {
    platform::ReadProblem problem;
    const std::optional<std::string> text = platform::readFileText(path_, platform::readCap::playerFile, &problem);
    if (!text) {
        if (problem.kind == platform::ReadProblem::Kind::missing) return;  // no game finished yet
        if (problem.damaged()) return setAside("damaged statistics file, it " + problem.text);
        saves_ = false;
        log_->write(path_ + ": the statistics file " + problem.text + "; starting with none, and it will not be saved over");
        return;
    }
    std::string error;
    std::optional<Statistics> read = statisticsFromText(*text, error);
    if (!read) return setAside("damaged statistics file: " + error);
    statistics_ = std::move(*read);
}

void LevelStatistics::setAside(const std::string& fault) {
    if (!saves_) {
        log_->write(path_ + ": " + fault + "; left where it is, as this run saves nothing; starting with none");
    } else if (platform::keepAside(path_)) {
        log_->write(path_ + ": " + fault + "; moved aside to " + path_ + ".bad, starting with none");
    } else {
        saves_ = false;
        log_->write(path_ + ": " + fault + "; it cannot be moved aside, so it will not be saved over; starting with none");
    }
}

void LevelStatistics::save() const {
    if (!saves_) return;
    const std::string text = statisticsToText(statistics_);
    if (!platform::writeFileAtomically(path_, text.data(), text.size())) log_->write(path_ + ": could not write the statistics file");
}

}  // namespace levels
