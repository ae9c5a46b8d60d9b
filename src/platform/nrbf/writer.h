#pragma once
// Writes a Graph as one MS-NRBF stream, laid out the way .NET's BinaryFormatter lays it out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/value.h"

namespace platform::nrbf {

// Writes the objects reachable from graph.root. The stream gets its own ids, assigned as .NET
// assigns them, so a graph read from a stream that .NET wrote comes out byte for byte the same.
// The graph's ids only tell objects apart. Layout rules (see writer.cpp): the root is object 1;
// class and array objects are written breadth first in the order they are first referred to;
// a string object is written inline at its first use and referred to afterwards; value-type
// class objects are written inline at their (single) use; the first object of each class
// carries the class's metadata and later ones use ClassWithId; a library is declared just
// before the first record that needs it; null runs are folded in single-dimension arrays.
//
// Returns nothing, with a one-line reason in *error, when the graph cannot be written: a
// reference to a missing object, a value that does not match its member's primitive type, a
// class object whose value count differs from its member count, an array whose lengths do not
// match its items, two different descriptions of one class, or a value-type object used twice.
std::optional<std::vector<std::uint8_t>> write(const Graph& graph, std::string* error = nullptr);

}  // namespace platform::nrbf
