#pragma once
// The property the settings fuzzer checks and the corpus test replays: any stream is either
// refused with a reason, or read into a record whose stream, read back, is the same record and
// writes the same bytes again.
#include <cstdint>
#include <span>
#include <string>

#include "catalogue/settings_graph.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"

namespace fuzzing {

// A stream's record, or nothing with the reason in `error` (what BytesToSettings does).
inline std::optional<GameSettings::FormattedSetting> decodeSettings(std::span<const std::uint8_t> bytes,
                                                                    std::string& error) {
    const std::optional<platform::nrbf::Graph> graph = platform::nrbf::read(bytes, &error);
    if (!graph) return std::nullopt;
    return GameSettings::settingsFromGraph(*graph, error);
}

// Empty when the property holds, otherwise what broke.
inline std::string checkSettingsStream(std::span<const std::uint8_t> bytes) {
    std::string error;
    const std::optional<GameSettings::FormattedSetting> settings = decodeSettings(bytes, error);
    if (!settings) return error.empty() ? "refused without a reason" : "";
    const auto once = platform::nrbf::write(GameSettings::settingsGraph(*settings), &error);
    if (!once) return "a record read from a stream does not write: " + error;
    const std::optional<GameSettings::FormattedSetting> again = decodeSettings(*once, error);
    if (!again) return "the written record does not read back: " + error;
    const auto twice = platform::nrbf::write(GameSettings::settingsGraph(*again), &error);
    if (!twice || *twice != *once) return "the record read back writes other bytes";
    return {};
}

}  // namespace fuzzing
