// (1) The settings graph, described through the writer's API, gives expected_settings.bin.

#include <gtest/gtest.h>

#include "platform/nrbf/list.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "test_support.h"

namespace nrbf = platform::nrbf;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::Member;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

namespace {

// Builds the settings graph by hand and checks that the writer turns it into the fixture's exact
// bytes. Levels are added first, then the two lists of them, the catalogue that holds the lists,
// and last the settings object that becomes the root. Each step needs the Values returned by the
// one before. The other tests check listItems on the fixture and the growth rule behind the list
// capacities.
constexpr const char* pyramidsLibrary = "Pyramids, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The size is given as float bits, so it reaches the stream exactly, with no rounding from a
// decimal: 0x3F400000 is 0.75 and 0x3F800000 is 1.
struct Level {
    bool solved;
    float solveTime;
    const char* name;
    const char* file;
    std::uint32_t sizeBits;
};

// The order of the members fixes the order of the values in addLevels. Changing one without the
// other would put values under the wrong names.
nrbf::ClassInfoPtr levelClass(const char* name) {
    return nrbf::makeClass(name, pyramidsLibrary,
                           {{"solved", TypeInfo::of(PrimitiveType::Boolean)},
                            {"solveTime", TypeInfo::of(PrimitiveType::Single)},
                            {"levelName", TypeInfo::string()},
                            {"fileName", TypeInfo::string()},
                            {"size", TypeInfo::of(PrimitiveType::Single)}});
}

std::vector<Value> addLevels(Graph& g, const char* className, std::vector<Level> levels) {
    // Made once for the whole list, so all its levels share one class description.
    const auto info = levelClass(className);
    std::vector<Value> refs;
    for (const Level& l : levels) {
        // A braced list is evaluated from left to right, so the name is added before the file, and
        // both before the object that refers to them.
        refs.push_back(g.add(ClassObject{info,
                                         {l.solved, l.solveTime, g.addString(l.name), g.addString(l.file),
                                          nrbf_test::floatFromBits(l.sizeBits)}}));
    }
    return refs;
}

// The graph of the README's "expected_settings.bin: the graph".
Graph settingsGraph() {
    // Objects are added from the inside out, because a parent's values include the references to
    // its children.
    Graph g;
    auto duals = addLevels(g, "levels.DualLevel",
                           {{false, 0.0f, "Pyramid", "d1", 0x3F3A5E35},
                            {true, 42.5f, "Bridge", "d2", 0x3F800000},
                            {false, 0.0f, "Tower", "d3", 0x3F2E147B}});
    auto singles =
        addLevels(g, "levels.SingleLevel",
                  {{false, 0.0f, "Cat", "s1", 0x3F400000}, {false, 0.0f, "Fort", "s2", 0x3F400000}});
    // Three levels give a capacity of 4, so the array ends in one null slot. The last argument is
    // the list's _version, which the sample table reads back as 2 for SingleLevels.
    const Value dualList = nrbf::addList(g, "levels.DualLevel", pyramidsLibrary, duals,
                                         nrbf::capacityAfterAdds(duals.size()), 3);
    const Value singleList = nrbf::addList(g, "levels.SingleLevel", pyramidsLibrary, singles,
                                           nrbf::capacityAfterAdds(singles.size()), 2);

    // The lists are declared as system classes, by a name made from the class and library of their
    // elements. The level classes belong to the program's own library.
    const auto catalogue = nrbf::makeClass(
        "levels.MahjongLevels", pyramidsLibrary,
        {{"DualLevels", TypeInfo::systemClass(nrbf::listClassName("levels.DualLevel", pyramidsLibrary))},
         {"SingleLevels", TypeInfo::systemClass(nrbf::listClassName("levels.SingleLevel", pyramidsLibrary))},
         {"currentName", TypeInfo::string()},
         {"currentLayers", TypeInfo::of(PrimitiveType::Int32)},
         {"currentWidth", TypeInfo::of(PrimitiveType::Int32)},
         {"currentHeight", TypeInfo::of(PrimitiveType::Int32)},
         {"currentSize", TypeInfo::of(PrimitiveType::Single)}});
    // Seven values for the seven members above, in the same order. The literal's type has to fit
    // the declared one: 3 for an Int32, 0.75f for a Single.
    const Value levels =
        g.add(ClassObject{catalogue, {dualList, singleList, g.addString("Fort"), 3, 0, 0, 0.75f}});

    // gui_switcher2 comes before gui_switcher1, so in the values below false belongs to 2 and true
    // to 1.
    const auto settings =
        nrbf::makeClass("GameSettings.FormattedSetting", pyramidsLibrary,
                        {{"SelectedDualLevelNumber", TypeInfo::of(PrimitiveType::Int32)},
                         {"SelectedDualLevelFile", TypeInfo::string()},
                         {"SelectedSingleLevelNumber", TypeInfo::of(PrimitiveType::Int32)},
                         {"SelectedSingleLevelFile", TypeInfo::string()},
                         {"gui_switcher2", TypeInfo::of(PrimitiveType::Boolean)},
                         {"gui_switcher1", TypeInfo::of(PrimitiveType::Boolean)},
                         {"levels", TypeInfo::userClass("levels.MahjongLevels", pyramidsLibrary)},
                         {"soundEnabled", TypeInfo::of(PrimitiveType::Boolean)}});
    // Null{} is a string member with no string at all, which is written differently from an empty
    // string.
    g.root =
        g.add(ClassObject{settings, {2, g.addString("d3"), 0, nrbf::Null{}, false, true, levels, false}});
    return g;
}

TEST(NrbfSettingsWriter, BuildsExpectedSettingsByteForByte) {
    std::string error;
    const auto bytes = nrbf::write(settingsGraph(), &error);
    ASSERT_TRUE(bytes) << error;
    const auto expected = nrbf_test::fixture("expected_settings.bin");
    // Stops at once if the fixture is absent or has another size, before its bytes are compared.
    ASSERT_EQ(expected.size(), 1562u);
    const std::string difference = nrbf_test::firstDifference(*bytes, expected);
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST(NrbfSettingsWriter, ListItemsGivesTheEntriesUpToSize) {
    const auto graph = nrbf::read(nrbf_test::fixture("expected_settings.bin"));
    ASSERT_TRUE(graph);
    const auto* levels = graph->classAt(*graph->classAt(graph->root)->member("levels"));
    ASSERT_TRUE(levels);
    std::string error;
    const auto duals = nrbf::listItems(*graph, *levels->member("DualLevels"), &error);
    ASSERT_TRUE(duals) << error;
    // The array behind the list has 4 slots; listItems must leave out the null one past _size.
    ASSERT_EQ(duals->size(), 3u);
    EXPECT_EQ(*graph->stringAt(*graph->classAt((*duals)[2])->member("fileName")), "d3");
    const auto singles = nrbf::listItems(*graph, *levels->member("SingleLevels"), &error);
    ASSERT_TRUE(singles) << error;
    EXPECT_EQ(singles->size(), 2u);
    // currentName leads to a string and not to a list, so no items can be given.
    EXPECT_FALSE(nrbf::listItems(*graph, *levels->member("currentName"), &error));
}

// The first add makes room for 4 and a full list doubles: 17 adds go through 4, 8 and 16 to 32.
// Four adds just fill the first array and the fifth makes it 8.
TEST(NrbfSettingsWriter, CapacityGrowsAsListAdd) {
    EXPECT_EQ(nrbf::capacityAfterAdds(0), 0);
    EXPECT_EQ(nrbf::capacityAfterAdds(1), 4);
    EXPECT_EQ(nrbf::capacityAfterAdds(4), 4);
    EXPECT_EQ(nrbf::capacityAfterAdds(5), 8);
    EXPECT_EQ(nrbf::capacityAfterAdds(17), 32);
}

}  // namespace
