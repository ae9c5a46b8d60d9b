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

constexpr const char* kLibrary = "Pyramids, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Level {
  bool solved;
  float solve_time;
  const char* name;
  const char* file;
  std::uint32_t size_bits;
};

nrbf::ClassInfoPtr level_class(const char* name) {
  return nrbf::make_class(name, kLibrary,
                          {{"solved", TypeInfo::of(PrimitiveType::Boolean)},
                           {"solveTime", TypeInfo::of(PrimitiveType::Single)},
                           {"levelName", TypeInfo::string()},
                           {"fileName", TypeInfo::string()},
                           {"size", TypeInfo::of(PrimitiveType::Single)}});
}

std::vector<Value> add_levels(Graph& g, const char* class_name, std::vector<Level> levels) {
  const auto info = level_class(class_name);
  std::vector<Value> refs;
  for (const Level& l : levels) {
    refs.push_back(g.add(ClassObject{info,
                                     {l.solved, l.solve_time, g.add_string(l.name),
                                      g.add_string(l.file), nrbf_test::float_from_bits(l.size_bits)}}));
  }
  return refs;
}

// The graph of the README's "expected_settings.bin: the graph".
Graph settings_graph() {
  Graph g;
  auto duals = add_levels(g, "levels.DualLevel",
                          {{false, 0.0f, "Pyramid", "d1", 0x3F3A5E35},
                           {true, 42.5f, "Bridge", "d2", 0x3F800000},
                           {false, 0.0f, "Tower", "d3", 0x3F2E147B}});
  auto singles = add_levels(g, "levels.SingleLevel",
                            {{false, 0.0f, "Cat", "s1", 0x3F400000},
                             {false, 0.0f, "Fort", "s2", 0x3F400000}});
  const Value dual_list = nrbf::add_list(g, "levels.DualLevel", kLibrary, duals,
                                         nrbf::capacity_after_adds(duals.size()), 3);
  const Value single_list = nrbf::add_list(g, "levels.SingleLevel", kLibrary, singles,
                                           nrbf::capacity_after_adds(singles.size()), 2);

  const auto catalogue = nrbf::make_class(
      "levels.MahjongLevels", kLibrary,
      {{"DualLevels", TypeInfo::system_class(nrbf::list_class_name("levels.DualLevel", kLibrary))},
       {"SingleLevels",
        TypeInfo::system_class(nrbf::list_class_name("levels.SingleLevel", kLibrary))},
       {"currentName", TypeInfo::string()},
       {"currentLayers", TypeInfo::of(PrimitiveType::Int32)},
       {"currentWidth", TypeInfo::of(PrimitiveType::Int32)},
       {"currentHeight", TypeInfo::of(PrimitiveType::Int32)},
       {"currentSize", TypeInfo::of(PrimitiveType::Single)}});
  const Value levels =
      g.add(ClassObject{catalogue, {dual_list, single_list, g.add_string("Fort"), 3, 0, 0, 0.75f}});

  const auto settings = nrbf::make_class(
      "GameSettings.FormattedSetting", kLibrary,
      {{"SelectedDualLevelNumber", TypeInfo::of(PrimitiveType::Int32)},
       {"SelectedDualLevelFile", TypeInfo::string()},
       {"SelectedSingleLevelNumber", TypeInfo::of(PrimitiveType::Int32)},
       {"SelectedSingleLevelFile", TypeInfo::string()},
       {"gui_switcher2", TypeInfo::of(PrimitiveType::Boolean)},
       {"gui_switcher1", TypeInfo::of(PrimitiveType::Boolean)},
       {"levels", TypeInfo::user_class("levels.MahjongLevels", kLibrary)},
       {"soundEnabled", TypeInfo::of(PrimitiveType::Boolean)}});
  g.root = g.add(ClassObject{
      settings, {2, g.add_string("d3"), 0, nrbf::Null{}, false, true, levels, false}});
  return g;
}

TEST(NrbfSettingsWriter, BuildsExpectedSettingsByteForByte) {
  std::string error;
  const auto bytes = nrbf::write(settings_graph(), &error);
  ASSERT_TRUE(bytes) << error;
  const auto expected = nrbf_test::fixture("expected_settings.bin");
  ASSERT_EQ(expected.size(), 1562u);
  const std::string difference = nrbf_test::first_difference(*bytes, expected);
  EXPECT_TRUE(difference.empty()) << difference;
}

TEST(NrbfSettingsWriter, ListItemsGivesTheEntriesUpToSize) {
  const auto graph = nrbf::read(nrbf_test::fixture("expected_settings.bin"));
  ASSERT_TRUE(graph);
  const auto* levels = graph->class_at(*graph->class_at(graph->root)->member("levels"));
  ASSERT_TRUE(levels);
  std::string error;
  const auto duals = nrbf::list_items(*graph, *levels->member("DualLevels"), &error);
  ASSERT_TRUE(duals) << error;
  ASSERT_EQ(duals->size(), 3u);
  EXPECT_EQ(*graph->string_at(*graph->class_at((*duals)[2])->member("fileName")), "d3");
  const auto singles = nrbf::list_items(*graph, *levels->member("SingleLevels"), &error);
  ASSERT_TRUE(singles) << error;
  EXPECT_EQ(singles->size(), 2u);
  EXPECT_FALSE(nrbf::list_items(*graph, *levels->member("currentName"), &error));
}

TEST(NrbfSettingsWriter, CapacityGrowsAsListAdd) {
  EXPECT_EQ(nrbf::capacity_after_adds(0), 0);
  EXPECT_EQ(nrbf::capacity_after_adds(1), 4);
  EXPECT_EQ(nrbf::capacity_after_adds(4), 4);
  EXPECT_EQ(nrbf::capacity_after_adds(5), 8);
  EXPECT_EQ(nrbf::capacity_after_adds(17), 32);
}

}  // namespace
