// [LineBreaks] running paragraphs broken to a screen's width.
#include <gtest/gtest.h>

#include "text/line_breaks.h"

namespace {

struct BreakCase {
    const char* text;
    int columns;
    const char* expected;
};

TEST(LineBreaks, BreaksAtSpacesWithinTheWidth) {
    const BreakCase cases[] = {
        {"tap two identical free tiles", 10, "tap two\nidentical\nfree tiles"},
        {"exactly ten", 11, "exactly ten"},
        {"exactly ten", 10, "exactly\nten"},
        // The text's own breaks stay and start the count again.
        {"one two\nthree four five", 9, "one two\nthree\nfour five"},
        {"first\n\nafter a gap", 20, "first\n\nafter a gap"},
        // A word longer than the line keeps a line of its own.
        {"a chrysanthemum b", 5, "a\nchrysanthemum\nb"},
        // Characters, not bytes: six Cyrillic letters are six columns.
        {"Фишка Фишка", 11, "Фишка Фишка"},
        {"Фишка Фишка", 10, "Фишка\nФишка"},
        // No width: the text as it is.
        {"left as it is", 0, "left as it is"},
        {"", 10, ""},
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(text::breakLines(c.text, c.columns), c.expected) << '"' << c.text << "\" in " << c.columns;
    }
}

// Chinese and Japanese break between any two ideographs or kana, but a line never starts with
// closing punctuation or a small kana nor ends with opening punctuation; a wide character fills
// two columns. Korean keeps its spaces as the only places to break.
TEST(LineBreaks, BreaksEachLanguageWhereItMay) {
    const BreakCase cases[] = {
        // Japanese: six columns are three kana.
        {"すべてのピラミッド", 6, "すべて\nのピラ\nミッド"},
        // A small kana stays with the one before it.
        {"ピラミッド", 4, "ピラ\nミッ\nド"},
        // Closing punctuation stays on the line it closes, opening on the line it opens.
        {"牌を取る。次へ", 6, "牌を取\nる。次\nへ"},
        {"同じ「牌」です", 6, "同じ\n「牌」\nです"},
        {"遊び方（ルール）", 8, "遊び方\n（ルー\nル）"},
        {"クリア！", 8, "クリア！"},
        {"クリア！", 6, "クリ\nア！"},
        // Chinese, simplified and traditional.
        {"点击两张相同的牌", 8, "点击两张\n相同的牌"},
        {"你贏了！再來一局？", 8, "你贏了！\n再來一\n局？"},
        // Latin words inside Japanese break at their edges, not inside.
        {"Escapeキーで戻る", 10, "Escapeキー\nで戻る"},
        // Korean: only at spaces, even where a word is wider than the line.
        {"같은 패 두 개를 눌러 없애세요", 10, "같은 패 두\n개를 눌러\n없애세요"},
        {"불러오는중", 4, "불러오는중"},
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(text::breakLines(c.text, c.columns), c.expected) << '"' << c.text << "\" in " << c.columns;
    }
}

}  // namespace
