#pragma once
// The settings record as JSON: every field of FormattedSetting, of its catalogue and of each
// entry, under their own names and in their stored order. Absent strings and an absent
// catalogue are null; floats are written in their shortest exact form, so text and record
// convert both ways without loss (non-finite floats as "NaN", "Infinity", "-Infinity").
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/formatted_setting.h"

namespace settings_tool {

// Keys keep their order, and floats are single precision like the fields they hold.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

Json toJson(const GameSettings::FormattedSetting& settings);

// The record `json` describes; nothing, with the first fault and where it is in `error`, when a
// field is missing, of the wrong type or out of range, or a key is unknown.
std::optional<GameSettings::FormattedSetting> fromJson(const Json& json, std::string& error);

}  // namespace settings_tool
