#pragma once
// Long texts (the help screen's rules, the rate request, hints) are written in the tables as
// running paragraphs; labels draw one line per '\n', so the screens break them to their width here.
#include <string>
#include <string_view>

namespace text {

// `text` with spaces turned into line breaks so that no line holds more than `columns`
// characters (counted as UTF-8 code points). The text's own line breaks stay; a word longer
// than a line keeps a line of its own. With `columns` of 0 or less the text comes back as it is.
std::string breakLines(std::string_view text, int columns);

}  // namespace text
