#include "text/line_breaks.h"

#include <vector>

namespace text {

namespace {

// The code point starting at `at` and the bytes it takes; a malformed lead byte counts as one
// narrow character of one byte, so a broken table still breaks somewhere sane.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || at + length > text.size()) return {lead < 0x80 ? lead : U'\uFFFD', 1};
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {cp, length};
}

bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool isWide(char32_t c) {
    return in(c, 0x1100, 0x115F) || in(c, 0x2E80, 0x303E) || in(c, 0x3041, 0x33FF) || in(c, 0x3400, 0x4DBF) ||
           in(c, 0x4E00, 0x9FFF) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7A3) || in(c, 0xF900, 0xFAFF) ||
           in(c, 0xFE30, 0xFE4F) || in(c, 0xFF01, 0xFF60) || in(c, 0xFFE0, 0xFFE6) || in(c, 0x20000, 0x3FFFD);
}

bool isHangul(char32_t c) {
    return in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7FF);
}

// Ideographs, kana and their punctuation: the scripts written without spaces.
bool isUnspaced(char32_t c) { return isWide(c) && !isHangul(c); }

constexpr std::u32string_view closing =
    U"、。，．：；？！‼⁇⁈⁉・…‥）」』］｝〕〉》】〙〗〟｠"
    U"ゝゞ々〻ー゛゜ヽヾ"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U")]},.:;!?%’”";
constexpr std::u32string_view opening = U"（「『［｛〔〈《【〘〖〝｟([{‘“";

// Whether a line may end between `before` and `after` though no space stands there.
bool breaksBetween(char32_t before, char32_t after) {
    if (!isUnspaced(before) && !isUnspaced(after)) return false;
    return closing.find(after) == std::u32string_view::npos && opening.find(before) == std::u32string_view::npos;
}

// A run of text no line break may fall inside, and whether a space stood before it.
struct Piece {
    std::string_view text;
    int columns = 0;
    bool afterSpace = false;
};

std::vector<Piece> piecesOf(std::string_view paragraph) {
    std::vector<Piece> pieces;
    std::size_t begin = 0;  // of the piece being read
    int columns = 0;
    bool afterSpace = false;
    char32_t previous = 0;
    auto finish = [&](std::size_t end) { pieces.push_back({paragraph.substr(begin, end - begin), columns, afterSpace}); };
    for (std::size_t at = 0; at < paragraph.size();) {
        const auto [cp, length] = codePointAt(paragraph, at);
        if (cp == U' ') {
            finish(at);
            begin = at + length;
            columns = 0;
            afterSpace = true;
            previous = 0;
        } else {
            if (previous && breaksBetween(previous, cp)) {
                finish(at);
                begin = at;
                columns = 0;
                afterSpace = false;
            }
            columns += isWide(cp) ? 2 : 1;
            previous = cp;
        }
        at += length;
    }
    finish(paragraph.size());
    return pieces;
}

// Appends one paragraph (no '\n' in it), broken to the width.
void breakParagraph(std::string_view paragraph, int columns, std::string& out) {
    int lineColumns = 0;
    bool lineStarted = false;
    for (const Piece& piece : piecesOf(paragraph)) {
        const int gap = piece.afterSpace ? 1 : 0;
        if (lineStarted && lineColumns + gap + piece.columns > columns) {
            out += '\n';
            lineColumns = 0;
        } else if (gap) {
            out += ' ';
            ++lineColumns;
        }
        out += piece.text;
        lineColumns += piece.columns;
        lineStarted = true;
    }
}

}  // namespace

int columnsOf(std::string_view text) {
    int columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = codePointAt(text, at);
        columns += isWide(cp) ? 2 : 1;
        at += length;
    }
    return columns;
}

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
