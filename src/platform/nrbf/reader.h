#pragma once
// Reads one MS-NRBF stream (what .NET's BinaryFormatter writes) into a Graph.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/value.h"

namespace platform::nrbf {

// Reads records from the header up to the first MessageEnd; bytes after it are ignored.
// Returns nothing on damaged or unsupported input, with a one-line reason in *error (when
// error is not null). Never throws for bad input and never reads outside the span.
//
// The graph keeps the stream's ids; graph.root refers to the header's root object. Every Ref in
// the graph names an object of graph.objects.
std::optional<Graph> read(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace platform::nrbf
