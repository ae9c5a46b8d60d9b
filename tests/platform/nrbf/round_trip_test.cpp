// (3) A stream laid out the .NET way, read and written back, gives the same bytes.

#include <gtest/gtest.h>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "test_support.h"

namespace nrbf = platform::nrbf;

namespace {

class NrbfRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(NrbfRoundTrip, WritesTheSameBytes) {
  const auto bytes = nrbf_test::fixture(GetParam());
  ASSERT_FALSE(bytes.empty());
  std::string error;
  const auto graph = nrbf::read(bytes, &error);
  ASSERT_TRUE(graph) << error;
  const auto written = nrbf::write(*graph, &error);
  ASSERT_TRUE(written) << error;
  const std::string difference = nrbf_test::first_difference(*written, bytes);
  EXPECT_TRUE(difference.empty()) << difference;
}

// All seven samples were written by .NET or by its rules, so all of them come back unchanged.
INSTANTIATE_TEST_SUITE_P(Fixtures, NrbfRoundTrip, ::testing::ValuesIn(nrbf_test::kFixtures));

TEST(NrbfRoundTrip, EditedSettingsReadBackEdited) {
  auto graph = nrbf::read(nrbf_test::fixture("expected_settings.bin"));
  ASSERT_TRUE(graph);
  auto* root = graph->class_at(graph->root);
  *root->member("gui_switcher2") = true;
  *root->member("SelectedSingleLevelFile") = graph->add_string("s2");
  auto* levels = graph->class_at(*root->member("levels"));
  const auto* items = graph->array_at(*graph->class_at(*levels->member("DualLevels"))->member("_items"));
  *graph->class_at(items->items[2])->member("solved") = true;

  std::string error;
  const auto bytes = nrbf::write(*graph, &error);
  ASSERT_TRUE(bytes) << error;
  const auto back = nrbf::read(*bytes, &error);
  ASSERT_TRUE(back) << error;
  const auto* back_root = back->class_at(back->root);
  EXPECT_TRUE(*back_root->member("gui_switcher2") == nrbf::Value{true});
  EXPECT_EQ(*back->string_at(*back_root->member("SelectedSingleLevelFile")), "s2");
  const auto* back_levels = back->class_at(*back_root->member("levels"));
  const auto* back_items =
      back->array_at(*back->class_at(*back_levels->member("DualLevels"))->member("_items"));
  EXPECT_TRUE(*back->class_at(back_items->items[2])->member("solved") == nrbf::Value{true});
}

}  // namespace
