#pragma once
// A localisation table file: an XML document whose root element holds one entry element per text,
// its attribute "name" the key and all the text inside it the value (line breaks kept, XML's own
// references decoded). The names of the root and entry elements are not read. A table is taken
// whole or not at all: a malformed document, a second root, an entry without "name", a repeated
// key, an entry whose elements nest deeper than 64, or a comment, processing instruction or text
// among the entries rejects it, so a half-read table never mixes with the fallback.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace text {

// Key to text.
using StringTable = std::map<std::string, std::string, std::less<>>;

// Parses `xml` into `document` and reads its entries. On a broken table returns nothing and
// `error` says what is wrong and on which line.
std::optional<StringTable> readStringTable(std::string_view xml, pugi::xml_document& document, std::string& error);

}  // namespace text
