/*
 * Wraps greedily in a single pass. breakLines cuts the text at its own line breaks and
 * breakParagraph appends each piece word by word to the shared output. Each space becomes either a
 * space or a line break, so the result has as many bytes as the input.
 */
#include "text/line_breaks.h"

namespace text {

namespace {

// Code points in a run of UTF-8: every byte but the continuation bytes 10xxxxxx starts one.
int codePoints(std::string_view text) {
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Appends one paragraph (no '\n' in it), breaking at spaces.
void breakParagraph(std::string_view paragraph, int columns, std::string& out) {
    int lineLength = 0;
    bool lineStarted = false;
    std::size_t begin = 0;
    // The <= admits the empty word after a trailing space, without which that space would be lost.
    while (begin <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', begin);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(begin, end - begin);
        const int length = codePoints(word);
        // The 1 is the joining space: at 10 columns a line of 5 takes a word of 4, but not one of
        // 5.
        if (lineStarted && lineLength + 1 + length > columns) {
            out += '\n';
            lineLength = 0;
        } else if (lineStarted) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += length;
        lineStarted = true;
        begin = end + 1;
    }
}

}  // namespace

std::string breakLines(std::string_view text, int columns) {
    if (columns <= 0) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        breakParagraph(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin), columns, out);
        if (end == std::string_view::npos) return out;
        out += '\n';
        begin = end + 1;
    }
}

}  // namespace text
