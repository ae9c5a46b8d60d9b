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

}  // namespace
