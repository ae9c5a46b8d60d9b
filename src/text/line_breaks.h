#pragma once
// Long texts (the help screen's rules, the rate request, hints) are written in the tables as
// running paragraphs; labels draw one line per '\n', so the screens break them to their width here.
#include <string>
#include <string_view>

namespace text {

// `text` broken into lines of at most `columns` columns. Lines break at spaces (the space goes)
// and, in Chinese and Japanese, which have none, between ideographs and kana, though never before
// closing punctuation or a small kana nor after opening punctuation (the simple rules of Unicode's
// line breaking, UAX #14). Korean is written with spaces and breaks only there. A wide character
// (an ideograph, kana, hangul, fullwidth punctuation) fills two columns, any other one. The text's
// own line breaks stay; a piece longer than a line keeps a line of its own. With `columns` of 0 or
// less the text comes back as it is.
std::string breakLines(std::string_view text, int columns);
// The columns `text` fills on one line, counted as breakLines counts them.
int columnsOf(std::string_view text);

}  // namespace text
