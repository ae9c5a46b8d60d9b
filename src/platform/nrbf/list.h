#pragma once
// System.Collections.Generic.List<T> of a user class T, as BinaryFormatter records it: a system
// class named List`1[[T, library]] with members _items (T[], a BinaryArray as long as the list's
// capacity, null past the entries), _size and _version (Int32).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/value.h"

namespace platform::nrbf {

// "System.Collections.Generic.List`1[[<itemClass>, <itemLibrary>]]"
std::string listClassName(std::string_view itemClass, std::string_view itemLibrary);

ClassInfoPtr listClass(std::string_view itemClass, std::string_view itemLibrary);

// The capacity of a list that grew from empty by Add, count times: 0, then 4, 8, 16, ...
std::int32_t capacityAfterAdds(std::size_t count);

// Adds a list holding items (references to objects of itemClass, or nulls) and its _items
// array of length capacity (at least items.size()) to the graph; returns the list.
Ref addList(Graph& graph, std::string_view itemClass, std::string_view itemLibrary, std::vector<Value> items,
            std::int32_t capacity, std::int32_t version);

// The list's entries: the first _size slots of _items. Nothing, with a reason in *error, when
// value is not such a list.
std::optional<std::vector<Value>> listItems(const Graph& graph, const Value& list,
                                            std::string* error = nullptr);

}  // namespace platform::nrbf
