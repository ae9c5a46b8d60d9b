// [Catalogue] the scale table, probing the level files, and headers the catalogue cannot read.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "catalogue/level_header.h"
#include "catalogue/mahjong_levels.h"
#include "support/test_app.h"

namespace {

using levels::MahjongLevels;

// Copies the float's bytes so that two scales can be compared bit for bit: EXPECT_EQ on floats
// takes 0.0 and -0.0 as equal. memcpy is the defined way to do this; reading through a cast
// pointer would break the aliasing rules.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Scale {
    const char* name;
    // The order is that of calcCurrentSize, columns before rows, while the level files and
    // header() put rows first. Swapping the two by mistake need not show: 8 by 6 and 6 by 8 expect
    // the same scale.
    float layers, columns, rows;
    float expected;
};

// Expected values with a layer step are written as float sums, because a decimal result could
// round to another last bit. Five layers over 9 by 9 lose 0.01 for each of the 4 layers above the
// first, about 0.64. In the last case 2.9, 4.7 and 3.2 are cut to 2 layers, 4 columns and 3 rows,
// giving 1.49 less one step of 0.035; rounding would have asked for 3 layers and 5 columns.
TEST(CatalogueScale, FollowsTheTableInFloat) {
    const Scale cases[] = {
        {"the worked example: 3 layers, 6 rows, 8 columns", 3, 8, 6, 0.728f},
        {"rows and columns swapped", 3, 6, 8, 0.728f},
        {"9 by 9, one layer", 1, 9, 9, 0.68f},
        {"2 by 2, one layer", 1, 2, 2, 2.9f},
        {"1 by 1", 1, 1, 1, 0.0f},
        {"5 layers over 9 by 9", 5, 9, 9, 0.68f - 0.01f * 4.0f},
        {"fractions are truncated", 2.9f, 4.7f, 3.2f, 1.49f - 0.035f},
    };
    for (const Scale& c : cases) {
        // A new catalogue for each case, so a size left by the previous one cannot pass for this
        // one's. The call must return true for 1 by 1 too: there a scale of 0 is a result, not a
        // refusal.
        MahjongLevels catalogue;
        ASSERT_TRUE(catalogue.calcCurrentSize(c.layers, c.columns, c.rows)) << c.name;
        EXPECT_EQ(bitsOf(catalogue.currentSize), bitsOf(c.expected)) << c.name << ": " << catalogue.currentSize;
    }
    // The worked example is exactly the float the settings file stores for it.
    EXPECT_EQ(bitsOf(*levels::boardScale(3, 8, 6)), 0x3F3A5E35u);
}

TEST(CatalogueScale, SidesOutsideTheTableChangeNothing) {
    MahjongLevels catalogue;
    // A value set beforehand shows that a refused call leaves the old size alone. One side of 10
    // is enough for a refusal even when the other is 2.
    catalogue.currentSize = 0.5f;
    const float sides[][2] = {{10, 2}, {2, 10}, {1e9f, 1}, {-1, -1}};
    for (const auto& [w, h] : sides) EXPECT_FALSE(catalogue.calcCurrentSize(1, w, h)) << w << " by " << h;
    EXPECT_EQ(catalogue.currentSize, 0.5f);
}

// An assets folder of our own with the given level files.
struct ProbeTest : ::testing::Test {
    std::string root = testing_support::makeTempDirectory("assets");

    platform::App app(const std::map<std::string, std::string>& files) {
        std::filesystem::create_directories(root + "/Levels");
        // Binary mode keeps "\r\n" and control bytes as given on platforms where text mode would
        // translate them. The temporary stream closes at the end of the statement, so the files
        // are complete before a catalogue probes them.
        for (const auto& [name, text] : files) std::ofstream(root + "/Levels/" + name, std::ios::binary) << text;
        platform::AppConfig config;
        config.assetsRoot = root;
        return platform::App(config);
    }
};

// Lines in file order: name, layers, rows, columns. The fifth line lies past the four that the
// catalogue's messages count as the header, so further text must not disturb the reading.
std::string header(const std::string& name, int layers, int rows, int columns) {
    return name + "\n" + std::to_string(layers) + "\n" + std::to_string(rows) + "\n" + std::to_string(columns) +
           "\n4\n";
}

// Probing counts up from 1 and stops at the first missing number. Without d1, d2 is not reached;
// s1 and s2 are listed, and the missing s3 hides s4.
TEST_F(ProbeTest, AGapEndsTheListAndTheOtherKindIsStillProbed) {
    platform::App a = app({{"d2", header("Two", 1, 2, 2)},
                           {"s1", header("One", 3, 6, 8)},
                           {"s2", header("Two", 1, 9, 9)},
                           {"s4", header("Four", 1, 2, 2)}});
    a.log().capture();
    MahjongLevels catalogue;
    catalogue.DualLevels.resize(5);  // whatever was there before goes
    catalogue.initializeLevels(a);
    EXPECT_TRUE(catalogue.DualLevels.empty());
    ASSERT_EQ(catalogue.SingleLevels.size(), 2u);
    EXPECT_EQ(catalogue.SingleLevels[0].fileName, "s1");
    EXPECT_EQ(catalogue.SingleLevels[0].levelName, "One");
    EXPECT_EQ(catalogue.SingleLevels[0].size, 0.728f);
    EXPECT_FALSE(catalogue.SingleLevels[0].solved);
    EXPECT_EQ(catalogue.SingleLevels[0].solveTime, 0.0f);
    EXPECT_EQ(catalogue.SingleLevels[1].fileName, "s2");
    // The scratch values describe the last file read.
    EXPECT_EQ(catalogue.currentName, "Two");
    EXPECT_EQ(catalogue.currentLayers, 1);
    // The size tells which file was read last: d2 is also called "Two" and has one layer, but its
    // 2 by 2 board would give 2.9 instead of 0.68.
    EXPECT_EQ(catalogue.currentSize, 0.68f);
    // Width and height stay 0 after probing, though s2 has 9 rows and 9 columns; only name, layers
    // and size are filled.
    EXPECT_EQ(catalogue.currentWidth, 0);
    EXPECT_EQ(catalogue.currentHeight, 0);
    // A gap is the normal end of a list, so it is not logged.
    EXPECT_TRUE(a.log().lines().empty());
}

TEST_F(ProbeTest, DoubleSidedFilesOneTwoAndFourGiveTwoEntries) {
    platform::App a = app({{"d1", header("A", 1, 2, 2)}, {"d2", header("B", 2, 3, 3)}, {"d4", header("D", 1, 4, 4)}});
    MahjongLevels catalogue;
    catalogue.initializeLevels(a);
    ASSERT_EQ(catalogue.DualLevels.size(), 2u);
    EXPECT_EQ(catalogue.DualLevels[1].fileName, "d2");
    // Two layers of 3 by 3: the base of 1.98 less one layer step of 0.062.
    EXPECT_EQ(catalogue.DualLevels[1].size, 1.98f - 0.062f);
    EXPECT_TRUE(catalogue.SingleLevels.empty());
    // With no single-sided file the scratch values are those of the last double-sided one.
    EXPECT_EQ(catalogue.currentName, "B");
}

// Unlike a missing file, a file with a bad header does not end the list: d5 is reached after four
// failures, and d6 is still tried after it. Positions and file numbers therefore part ways, and
// code must go by fileName, not by index + 1.
TEST_F(ProbeTest, AnUnreadableHeaderIsLoggedAndSkippedAndProbingGoesOn) {
    platform::App a = app({{"d1", "Short\n1\n2"},
                           {"d2", "Words\nthree\n2\n2\n"},
                           {"d3", header("Wide", 1, 2, 10)},
                           {"d4", header("Deep", 1, 12, 2)},
                           {"d5", "Windows\r\n 2 \r\n+3\r\n4\r\n"},
                           {"d6", "Raw\n1\n\x1b[2Jtwo\r\n2\n"}});
    a.log().capture();
    MahjongLevels catalogue;
    catalogue.initializeLevels(a);
    ASSERT_EQ(catalogue.DualLevels.size(), 1u);
    EXPECT_EQ(catalogue.DualLevels[0].fileName, "d5");
    EXPECT_EQ(catalogue.DualLevels[0].levelName, "Windows\r");  // the name keeps its carriage return
    // Spaces, a plus sign and a carriage return around the numbers are accepted: " 2 ", "+3" and
    // "4" read as 2 layers, 3 rows and 4 columns.
    EXPECT_EQ(catalogue.DualLevels[0].size, 1.49f - 0.035f);
    const std::vector<std::string>& lines = a.log().lines();
    // One line for each file left out, in probing order: d1, d2, d3, d4 and d6. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Levels/d1: the header has 3 of its 4 lines; the level is left out of the catalogue");
    EXPECT_EQ(lines[1],
              "Levels/d2: line 2, the layer count, is not a number: \"three\"; the level is left out of the catalogue");
    EXPECT_NE(lines[2].find("Levels/d3: the first layer of 2 rows and 10 columns is outside the scale table"),
              std::string::npos);
    EXPECT_NE(lines[3].find("Levels/d4: "), std::string::npos);
    // The file's own text is quoted: no control character or CR reaches the log.
    EXPECT_EQ(lines[4], "Levels/d6: line 3, the row count, is not a number: \"\\x1b[2Jtwo\\x0d\"; the level is left out "
                        "of the catalogue");
}

// Compares the catalogue with a count of the files made independently. A packaged level whose
// header cannot be read would make the list shorter than the count, so this also checks the real
// headers.
TEST(CataloguePackaged, EveryPackagedLevelIsListedInOrder) {
    testing_support::TestApp t;
    MahjongLevels catalogue;
    catalogue.initializeLevels(t.app);
    // The packaged files of each kind, d1, d2, ... up to the first gap.
    const auto files = [&](const std::string& letter) {
        // The first number tried is 1, and the count is raised only after a successful load, so it
        // ends as the last number before the gap.
        std::size_t count = 0;
        while (t.app.resources().loadText("Levels/" + letter + std::to_string(count + 1))) ++count;
        return count;
    };
    // Without a lower bound, an assets folder that was not found would give 0 files and 0 entries
    // and pass.
    ASSERT_GE(files("d"), 12u);
    ASSERT_EQ(catalogue.DualLevels.size(), files("d"));
    ASSERT_EQ(catalogue.SingleLevels.size(), files("s"));
    for (std::size_t k = 0; k < catalogue.DualLevels.size(); ++k) {
        const std::string number = std::to_string(k + 1);
        EXPECT_EQ(catalogue.DualLevels[k].fileName, "d" + number);
        // A 1 by 1 first layer has scale 0, so such a level would fail here.
        EXPECT_GT(catalogue.DualLevels[k].size, 0.0f);
    }
    for (std::size_t k = 0; k < catalogue.SingleLevels.size(); ++k) {
        const std::string number = std::to_string(k + 1);
        EXPECT_EQ(catalogue.SingleLevels[k].fileName, "s" + number);
    }
    EXPECT_EQ(catalogue.DualLevels[0].levelName, "Pyramid");
    EXPECT_EQ(bitsOf(catalogue.DualLevels[0].size), bitsOf(1.0f - 0.018f * 2.0f));
    EXPECT_TRUE(t.app.log().lines().empty());
}

// The name must be the letter of the kind asked for, in lower case, followed by at least one digit
// and nothing else. "s1" is a valid name but not for 'd', and a trailing newline or a path part is
// refused.
TEST(CatalogueFileNames, OnlyTheKindsLetterAndDigits) {
    EXPECT_TRUE(levels::isLevelFileName("d1", 'd'));
    EXPECT_TRUE(levels::isLevelFileName("s120", 's'));
    for (const char* bad : {"", "d", "s1", "d1a", "d-1", "d 1", "d1/../x", "../d1", "D1", "d1\n"}) {
        EXPECT_FALSE(levels::isLevelFileName(bad, 'd')) << bad;
    }
}

}  // namespace
