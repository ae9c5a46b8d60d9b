#pragma once
// The settings record as an MS-NRBF object graph, and back: the class names, member names and
// member types the file records, in one place for the writer and the reader.
#include <optional>
#include <string>

#include "catalogue/formatted_setting.h"
#include "platform/nrbf/value.h"

namespace GameSettings {

// The library name recorded for the game's own classes.
inline constexpr const char* settingsLibrary = "Pyramids, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The graph of `settings`, rooted in a GameSettings.FormattedSetting object. Every string is an
// object of its own, and each list's array is as long as a list grown by adding would have it.
platform::nrbf::Graph settingsGraph(const FormattedSetting& settings);

// The record a graph describes. Nothing, with a one-line reason in `error`, when the graph is
// not that of a settings file: another root class, a missing, renamed or mistyped member, a list
// that is not a list of the right class, or a null catalogue entry.
std::optional<FormattedSetting> settingsFromGraph(const platform::nrbf::Graph& graph, std::string& error);

}  // namespace GameSettings
