// (3) A stream laid out the .NET way, read and written back, gives the same bytes.

#include <gtest/gtest.h>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "test_support.h"

namespace nrbf = platform::nrbf;

namespace {

// Reads a stream into a graph and writes it out again, without change for every fixture and with
// edits for the settings. The unchanged case must give identical bytes, so the graph has to keep
// whatever the writer needs to lay the records out as they were. The edited case compares values
// after a second read.
class NrbfRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(NrbfRoundTrip, WritesTheSameBytes) {
    const auto bytes = nrbf_test::fixture(GetParam());
    // readFile gives an empty vector when the file cannot be opened, so this tells a fixture that
    // was not found from a reader fault.
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto graph = nrbf::read(bytes, &error);
    ASSERT_TRUE(graph) << error;
    const auto written = nrbf::write(*graph, &error);
    ASSERT_TRUE(written) << error;
    const std::string difference = nrbf_test::firstDifference(*written, bytes);
    EXPECT_TRUE(difference.empty()) << difference;
}

// All seven samples were written by .NET or by its rules, so all of them come back unchanged.
INSTANTIATE_TEST_SUITE_P(Fixtures, NrbfRoundTrip, ::testing::ValuesIn(nrbf_test::fixtureNames));

// Edits go through the pointers that member() returns, straight into the graph. They cover a
// changed primitive, a null replaced by a new string, and a field deep inside a list entry.
TEST(NrbfRoundTrip, EditedSettingsReadBackEdited) {
    auto graph = nrbf::read(nrbf_test::fixture("expected_settings.bin"));
    ASSERT_TRUE(graph);
    auto* root = graph->classAt(graph->root);
    *root->member("gui_switcher2") = true;
    *root->member("SelectedSingleLevelFile") = graph->addString("s2");
    auto* levels = graph->classAt(*root->member("levels"));
    // A list keeps its entries in the array _items; index 2 is the last of the three used slots.
    const auto* items = graph->arrayAt(*graph->classAt(*levels->member("DualLevels"))->member("_items"));
    *graph->classAt(items->items[2])->member("solved") = true;

    std::string error;
    const auto bytes = nrbf::write(*graph, &error);
    ASSERT_TRUE(bytes) << error;
    const auto back = nrbf::read(*bytes, &error);
    ASSERT_TRUE(back) << error;
    const auto* backRoot = back->classAt(back->root);
    EXPECT_TRUE(*backRoot->member("gui_switcher2") == nrbf::Value{true});
    // The member was null before, so it now has to lead to the string object that was added.
    EXPECT_EQ(*back->stringAt(*backRoot->member("SelectedSingleLevelFile")), "s2");
    const auto* backLevels = back->classAt(*backRoot->member("levels"));
    const auto* backItems =
        back->arrayAt(*back->classAt(*backLevels->member("DualLevels"))->member("_items"));
    EXPECT_TRUE(*back->classAt(backItems->items[2])->member("solved") == nrbf::Value{true});
}

}  // namespace
