// [StringTable] reading a table file: what becomes an entry, and each way a table is broken.
#include <gtest/gtest.h>

#include "text/string_table.h"

namespace {

// The document ends with this call while the returned table is read afterwards, so the entries
// must not depend on it.
std::optional<text::StringTable> read(std::string_view xml, std::string& error) {
    pugi::xml_document document;
    return text::readStringTable(xml, document, error);
}

TEST(StringTable, AnEntryIsItsNameAndAllTheTextInsideIt) {
    const char* xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- a note before the root is no entry -->\n"
        "<anything>\n"
        "  <string name=\"twoLines\">First line\nsecond line</string>\n"
        "  <string name=\"windowsLines\">First line\r\nsecond line</string>\n"
        "  <s name=\"decoded\">Tom &amp; Jerry &#x41;&#1071; <![CDATA[<raw>]]>, <b>bold</b>.</s>\n"
        "  <string name=\"empty\"/>\n"
        "  <string name=\"Case\">upper</string>\n"
        "  <string name=\"case\">lower</string>\n"
        "</anything>\n";
    std::string error;
    std::optional<text::StringTable> table = read(xml, error);
    ASSERT_TRUE(table) << error;
    // Six, because "Case" and "case" are separate keys and the empty element counts as an entry
    // too.
    EXPECT_EQ(table->size(), 6u);  // neither the declaration nor the comment adds one
    EXPECT_EQ(table->at("twoLines"), "First line\nsecond line");
    // XML turns a CR LF pair into a single LF, so both line-ending styles give the same text.
    EXPECT_EQ(table->at("windowsLines"), "First line\nsecond line");
    // &#x41; is A, and &#1071; is Я, which is D0 AF in UTF-8. The CDATA part keeps its angle
    // brackets as text, while the <b> tags vanish and the word inside joins the rest.
    EXPECT_EQ(table->at("decoded"), "Tom & Jerry A\xD0\xAF <raw>, bold.");
    EXPECT_EQ(table->at("empty"), "");
    EXPECT_EQ(table->at("Case"), "upper");
    EXPECT_EQ(table->at("case"), "lower");

    // A table saved with a byte-order mark reads the same.
    table = read("\xEF\xBB\xBF<?xml version=\"1.0\"?><t><s name=\"k\">v</s></t>", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->at("k"), "v");
}

TEST(StringTable, ABrokenTableIsRejectedWithItsFaultAndLine) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<strings>\n<string name=\"a\">x</strings>", "not well-formed XML on line 2 (Start-end tags mismatch)"},
        {"<strings>\n  <string key=\"a\">x</string>\n</strings>", "an entry without \"name\" on line 2"},
        {"<strings>\n<string name=\"a\">x</string>\n<string name=\"a\">y</string>\n</strings>",
         "the key \"a\" repeated on line 3"},
        {"<strings>\n<string name=\"a\">x</string>\n<!-- b -->\n</strings>", "a comment among the entries on line 3"},
        // A key is the file's own text: it reaches the message quoted.
        {"<strings>\n<s name=\"a&#1;\">x</s>\n<s name=\"a&#1;\">y</s>\n</strings>", "the key \"a\\x01\" repeated on line 3"},
        {"<strings><?tool x?></strings>", "a processing instruction among the entries on line 1"},
        {"<strings>loose<string name=\"a\">x</string></strings>", "text among the entries on line 1"},
        {"<a/>\n<b/>", "a second root element <b> on line 2"},
        {"<a/>\njunk", "text outside the root element on line 2"},
        {"", "no root element"},
        {"<?xml version=\"1.0\"?>\n", "no root element"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left from the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(read(c.xml, error)) << c.xml;
        EXPECT_EQ(error, c.error) << c.xml;
    }
}

TEST(StringTable, AnEntryNestedDeeperThanSixtyFourElementsIsRejected) {
    const auto entry = [](int depth) {
        std::string xml = "<strings>\n<string name=\"deep\">";
        for (int i = 0; i < depth; ++i) xml += "<b>";
        xml += "x";
        for (int i = 0; i < depth; ++i) xml += "</b>";
        return xml + "</string>\n</strings>";
    };
    std::string error;
    std::optional<text::StringTable> table = read(entry(64), error);
    ASSERT_TRUE(table) << error;
    // The text is collected from the innermost level, so the limit itself loses nothing.
    EXPECT_EQ(table->at("deep"), "x");
    // Far deeper, as a damaged or hostile table may be, it is refused, not walked to the bottom.
    EXPECT_FALSE(read(entry(100000), error));
    EXPECT_EQ(error, "the entry \"deep\" nests elements deeper than 64 on line 2");
}

}  // namespace
