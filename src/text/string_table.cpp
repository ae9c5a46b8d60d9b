#include "text/string_table.h"

#include <algorithm>

#include "platform/quoted.h"

namespace text {

namespace {

// Comments and processing instructions are kept so that one among the entries is seen, not
// silently dropped; a fragment keeps text outside the root, which a table must not have.
constexpr unsigned parseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;

int lineAt(std::string_view xml, std::ptrdiff_t offset) {
    const std::ptrdiff_t end = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(xml.size()));
    return 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + end, '\n'));
}

// Where a node stands; a text node is placed at its first visible character, not at the line break
// before it.
std::string onLine(std::string_view xml, const pugi::xml_node& node) {
    std::ptrdiff_t offset = node.offset_debug();
    if (offset >= 0) offset = static_cast<std::ptrdiff_t>(std::min(xml.find_first_not_of(" \t\r\n", offset), xml.size()));
    return " on line " + std::to_string(lineAt(xml, offset));
}

// What a node that stands where an entry belongs is, for the log.
const char* kindOf(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_comment: return "a comment";
    case pugi::node_pi: return "a processing instruction";
    case pugi::node_pcdata:
    case pugi::node_cdata: return "text";
    default: return "a node that is not an element";
    }
}

// How deep elements may nest inside one entry. pugixml parses any depth without recursing, but
// the walk below recurses, so a deeper entry is refused rather than walked.
constexpr int maxNesting = 64;

// All the text inside `node`, `depth` elements below its entry, in document order, nested
// elements included; false when elements nest deeper than maxNesting.
bool appendText(const pugi::xml_node& node, std::string& text, int depth = 0) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            if (depth == maxNesting || !appendText(child, text, depth + 1)) return false;
        }
    }
    return true;
}

// The one root element, or an empty node with `error` set.
pugi::xml_node rootOf(std::string_view xml, const pugi::xml_document& document, std::string& error) {
    pugi::xml_node root;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            error = "text outside the root element" + onLine(xml, node);
            return {};
        }
        if (node.type() != pugi::node_element) continue;
        if (root) {
            error = "a second root element <" + std::string(node.name()) + ">" + onLine(xml, node);
            return {};
        }
        root = node;
    }
    if (!root) error = "no root element";
    return root;
}

}  // namespace

std::optional<StringTable> readStringTable(std::string_view xml, pugi::xml_document& document, std::string& error) {
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), parseOptions, pugi::encoding_auto);
    if (!parsed) {
        error = "not well-formed XML on line " + std::to_string(lineAt(xml, parsed.offset)) + " (" +
                parsed.description() + ")";
        return std::nullopt;
    }
    const pugi::xml_node root = rootOf(xml, document, error);
    if (!root) return std::nullopt;

    StringTable table;
    for (const pugi::xml_node& entry : root.children()) {
        if (entry.type() != pugi::node_element) {
            error = std::string(kindOf(entry)) + " among the entries" + onLine(xml, entry);
            return std::nullopt;
        }
        const pugi::xml_attribute key = entry.attribute("name");
        if (!key) {
            error = "an entry without \"name\"" + onLine(xml, entry);
            return std::nullopt;
        }
        std::string value;
        if (!appendText(entry, value)) {
            error = "the entry " + platform::quoted(key.value()) + " nests elements deeper than " +
                    std::to_string(maxNesting) + onLine(xml, entry);
            return std::nullopt;
        }
        if (!table.emplace(key.value(), std::move(value)).second) {
            error = "the key " + platform::quoted(key.value()) + " repeated" + onLine(xml, entry);
            return std::nullopt;
        }
    }
    return table;
}

}  // namespace text
