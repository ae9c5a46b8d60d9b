/*
 * Turns a settings record into a JSON tree and builds a record back from one. Writing copies the
 * fields straight into nested objects, while reading goes through a checking reader made for each
 * JSON object, with nested readers for the catalogue and its entries. The readers of one call
 * share a single error string that doubles as a stop signal: once it holds text, further reads do
 * nothing and the first fault survives to the caller. Both directions spell out the same keys, so
 * a field added to one must be added to the other, or reading back what was written fails on an
 * unknown or absent key.
 */
#include "settings_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace settings_tool {

namespace {

using GameSettings::FormattedSetting;

// JSON has no literal for non-finite numbers and the library would print them as null, so they
// travel as strings that the float reader below recognises.
Json floatJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Keeps an absent string (null) distinct from a present but empty one, a difference the
// optional-string reader restores.
Json textJson(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

template <class Entry>
Json entriesJson(const std::vector<Entry>& entries) {
    // Starting from an explicit array makes an empty list come out as [] rather than null, which
    // readEntries would refuse.
    Json list = Json::array();
    for (const Entry& entry : entries) {
        list.push_back(Json{{"solved", entry.solved},
                            {"solveTime", floatJson(entry.solveTime)},
                            {"levelName", entry.levelName},
                            {"fileName", entry.fileName},
                            {"size", floatJson(entry.size)}});
    }
    return list;
}

// Reads the members of one JSON object, each exactly once, and says where a fault lies.
class Fields {
public:
    // Keeps references to the JSON and the error string, so both must outlive the reader. A
    // non-object is reported here, which stops the lookups that follow.
    Fields(const Json& json, std::string where, std::string& error) : json_(json), where_(std::move(where)), error_(error) {
        if (!json_.is_object()) fail(where_, "is not an object");
    }

    bool ok() const { return error_.empty(); }

    // As in the other overloads, a fault leaves the target unchanged. Numbers such as 0 or 1 are
    // not accepted as booleans.
    void get(const char* key, bool& out) {
        if (const Json* value = find(key)) {
            if (value->is_boolean()) out = value->get<bool>();
            else fail(path(key), "is not true or false");
        }
    }
    void get(const char* key, int& out) {
        if (const Json* value = find(key)) {
            // The unsigned check is needed because a huge value wraps when read as signed:
            // 18446744073709551615 would become -1 and pass both range tests.
            const bool fits = value->is_number_integer() && value->get<std::int64_t>() >= INT32_MIN &&
                              value->get<std::int64_t>() <= INT32_MAX &&
                              !(value->is_number_unsigned() && value->get<std::uint64_t>() > INT32_MAX);
            if (fits) out = static_cast<int>(value->get<std::int64_t>());
            else fail(path(key), "is not a 32-bit integer");
        }
    }
    void get(const char* key, float& out) {
        const Json* value = find(key);
        if (!value) return;
        // Integers count as numbers too, so 3 is accepted for 3.0.
        if (value->is_number()) {
            out = value->get<float>();
        } else if (*value == "NaN") {
            out = std::numeric_limits<float>::quiet_NaN();
        } else if (*value == "Infinity" || *value == "-Infinity") {
            out = (*value == "Infinity" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        } else {
            fail(path(key), "is not a number");
        }
    }
    void get(const char* key, std::string& out) {
        if (const Json* value = find(key)) {
            if (value->is_string()) out = value->get<std::string>();
            else fail(path(key), "is not a string");
        }
    }
    void get(const char* key, std::optional<std::string>& out) {
        if (const Json* value = find(key)) {
            if (value->is_null()) out.reset();
            else if (value->is_string()) out = value->get<std::string>();
            else fail(path(key), "is not a string or null");
        }
    }
    // The member itself, for objects and arrays read by the caller.
    const Json* find(const char* key) {
        if (!ok()) return nullptr;
        const auto it = json_.find(key);
        if (it == json_.end()) {
            fail(where_, std::string("has no \"") + key + "\"");
            return nullptr;
        }
        // Recorded only when the key exists, and finish() compares counts, so a key must not be
        // looked up twice on one reader.
        read_.push_back(key);
        return &*it;
    }
    // After every member was read: no key may be left over.
    void finish() {
        // The keys read are distinct and present in the object, so equal counts mean nothing is
        // left over; the search runs only to name the stray key.
        if (!ok() || read_.size() == json_.size()) return;
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) {
                fail(where_, "has the unknown key \"" + it.key() + "\"");
                return;
            }
        }
    }
    std::string path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

    void fail(const std::string& where, const std::string& what) {
        // Later faults are dropped, so the message names the earliest one, such as
        // "levels.currentWidth is not a 32-bit integer". An empty path stands for the outermost
        // object.
        if (error_.empty()) error_ = (where.empty() ? std::string("the settings") : where) + " " + what;
    }

private:
    const Json& json_;
    std::string where_;
    std::string& error_;
    std::vector<std::string> read_;  // the keys read so far
};

// Reads the list through the owner, so its key counts as read there, then gives each element its
// own reader with an indexed path such as "levels.DualLevels[2].size".
template <class Entry>
void readEntries(Fields& owner, const char* key, std::vector<Entry>& out, std::string& error) {
    const std::string where = owner.path(key);
    const Json* list = owner.find(key);
    if (!list) return;
    if (!list->is_array()) return owner.fail(where, "is not an array");
    // Stops after the first faulty element. That element may still be appended, which does no harm
    // because fromJson discards the whole record on any error.
    for (std::size_t k = 0; k < list->size() && error.empty(); ++k) {
        Fields fields((*list)[k], where + "[" + std::to_string(k) + "]", error);
        Entry entry;
        fields.get("solved", entry.solved);
        fields.get("solveTime", entry.solveTime);
        fields.get("levelName", entry.levelName);
        fields.get("fileName", entry.fileName);
        fields.get("size", entry.size);
        fields.finish();
        out.push_back(std::move(entry));
    }
}

}  // namespace

Json toJson(const FormattedSetting& settings) {
    // Stays null when the record has no catalogue, which fromJson turns back into an absent one.
    Json levels = nullptr;
    if (settings.levels) {
        const ::levels::MahjongLevels& catalogue = *settings.levels;
        levels = Json{{"DualLevels", entriesJson(catalogue.DualLevels)},
                      {"SingleLevels", entriesJson(catalogue.SingleLevels)},
                      {"currentName", textJson(catalogue.currentName)},
                      {"currentLayers", catalogue.currentLayers},
                      {"currentWidth", catalogue.currentWidth},
                      {"currentHeight", catalogue.currentHeight},
                      {"currentSize", floatJson(catalogue.currentSize)}};
    }
    return Json{{"SelectedDualLevelNumber", settings.SelectedDualLevelNumber},
                {"SelectedDualLevelFile", textJson(settings.SelectedDualLevelFile)},
                {"SelectedSingleLevelNumber", settings.SelectedSingleLevelNumber},
                {"SelectedSingleLevelFile", textJson(settings.SelectedSingleLevelFile)},
                {"gui_switcher2", settings.gui_switcher2},
                {"gui_switcher1", settings.gui_switcher1},
                {"levels", levels},
                {"soundEnabled", settings.soundEnabled}};
}

std::optional<FormattedSetting> fromJson(const Json& json, std::string& error) {
    // The readers take a non-empty error as a fault already found, so text left from an earlier
    // call would block every read.
    error.clear();
    FormattedSetting settings;
    Fields fields(json, "", error);
    fields.get("SelectedDualLevelNumber", settings.SelectedDualLevelNumber);
    fields.get("SelectedDualLevelFile", settings.SelectedDualLevelFile);
    fields.get("SelectedSingleLevelNumber", settings.SelectedSingleLevelNumber);
    fields.get("SelectedSingleLevelFile", settings.SelectedSingleLevelFile);
    fields.get("gui_switcher2", settings.gui_switcher2);
    fields.get("gui_switcher1", settings.gui_switcher1);
    const std::string levelsPath = fields.path("levels");
    // The lookup marks the key as read even when its value is null, so finish() accepts it and the
    // catalogue stays absent. A missing key is a fault instead.
    if (const Json* levels = fields.find("levels"); levels && !levels->is_null()) {
        settings.levels = std::make_shared<::levels::MahjongLevels>();
        ::levels::MahjongLevels& catalogue = *settings.levels;
        Fields inner(*levels, levelsPath, error);
        readEntries(inner, "DualLevels", catalogue.DualLevels, error);
        readEntries(inner, "SingleLevels", catalogue.SingleLevels, error);
        inner.get("currentName", catalogue.currentName);
        inner.get("currentLayers", catalogue.currentLayers);
        inner.get("currentWidth", catalogue.currentWidth);
        inner.get("currentHeight", catalogue.currentHeight);
        inner.get("currentSize", catalogue.currentSize);
        inner.finish();
    }
    fields.get("soundEnabled", settings.soundEnabled);
    fields.finish();
    // Checked once at the end, since reads after a fault change nothing; a partly filled record is
    // never returned.
    if (!error.empty()) return std::nullopt;
    return settings;
}

}  // namespace settings_tool
