// (2) Every sample stream reads, and decoded values match the record dumps beside the samples.

#include <gtest/gtest.h>

#include "platform/nrbf/reader.h"
#include "test_support.h"

namespace nrbf = platform::nrbf;
using nrbf::Value;

namespace {

// Follows a path of member names and array indexes separated by '/' from the root, through
// references; "" is the root itself. Returns nullptr when a step does not exist.
const Value* at(const nrbf::Graph& graph, const std::string& path) {
    // An empty path skips the loop and gives the root. The result points into the graph, so it is
    // good only as long as the graph lives.
    const Value* value = &graph.root;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        // The last step has no slash after it, so it runs to the end of the path. For
        // "map/tiles/0" the steps are [0,3), [4,9) and [10,11); start then becomes 12, past the
        // size of 11, and the loop ends.
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(start, end - start);
        start = end + 1;
        // The value is tried as a class, then as an array. A string, a number or a null is
        // neither, so a further step below it ends in nullptr.
        if (const auto* object = graph.classAt(*value)) {
            value = object->member(step);
        } else if (const auto* array = graph.arrayAt(*value)) {
            // Indexes count the stored items from 0, whatever the array's rank or lower bounds: in
            // the 5 by 5 rectOffset, whose bounds start at 1, the last item is 24. stoul throws on
            // a step that is not a number.
            const std::size_t index = std::stoul(step);
            value = index < array->items.size() ? &array->items[index] : nullptr;
        } else {
            value = nullptr;
        }
        // Checked after every step, because the next round dereferences the pointer.
        if (!value) return nullptr;
    }
    return value;
}

// One row of the table. With text left out, the value itself is compared; with text given, the
// value is only a filler. So a row ending in null expects a null, while one ending in null, ""
// expects a string object that is empty.
struct Case {
    const char* file;
    const char* path;
    Value value;                 // compared when text is null
    const char* text = nullptr;  // else: the path must lead to this string
};

// Names a failing row by its file and path when GoogleTest prints the parameter.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.file << ":" << c.path;
}

class NrbfSample : public ::testing::TestWithParam<Case> {};

TEST_P(NrbfSample, DecodesValue) {
    const Case& c = GetParam();
    std::string error;
    // Each row reads its file anew, so rows share nothing and can run in any order or alone.
    const auto graph = nrbf::read(nrbf_test::fixture(c.file), &error);
    ASSERT_TRUE(graph) << error;
    const Value* value = at(*graph, c.path);
    ASSERT_NE(value, nullptr) << "no value at " << c.path;
    if (c.text) {
        // A string is an object of the graph reached through a reference, so its text has to be
        // looked up before it can be compared.
        const std::string* text = graph->stringAt(*value);
        ASSERT_NE(text, nullptr) << "not a string";
        EXPECT_EQ(*text, c.text);
    } else {
        // Value is a variant, so both the held type and the content must match: an Int32 of 10 is
        // not equal to the row's 10u. The message gives the type and the index because a wrong
        // type is easily mistaken for a wrong number.
        EXPECT_TRUE(*value == c.value)
            << "type " << nrbf::nameOf(nrbf::primitiveTypeOf(*value)) << ", index " << value->index();
    }
}

// Serves both as the expected null and as the filler in rows that give text.
const nrbf::Null null;

INSTANTIATE_TEST_SUITE_P(
    Dumps, NrbfSample,
    ::testing::Values(
        // expected_settings.txt
        Case{"expected_settings.bin", "SelectedDualLevelNumber", 2},
        Case{"expected_settings.bin", "SelectedDualLevelFile", null, "d3"},
        Case{"expected_settings.bin", "SelectedSingleLevelFile", null},
        Case{"expected_settings.bin", "gui_switcher1", true},
        Case{"expected_settings.bin", "soundEnabled", false},
        Case{"expected_settings.bin", "levels/currentName", null, "Fort"},
        Case{"expected_settings.bin", "levels/currentSize", 0.75f},
        Case{"expected_settings.bin", "levels/DualLevels/_size", 3},
        Case{"expected_settings.bin", "levels/DualLevels/_items/0/size",
             nrbf_test::floatFromBits(0x3F3A5E35u)},
        Case{"expected_settings.bin", "levels/DualLevels/_items/1/solveTime", 42.5f},
        Case{"expected_settings.bin", "levels/DualLevels/_items/1/levelName", null, "Bridge"},
        Case{"expected_settings.bin", "levels/DualLevels/_items/3", null},
        Case{"expected_settings.bin", "levels/SingleLevels/_version", 2},
        Case{"expected_settings.bin", "levels/SingleLevels/_items/1/levelName", null, "Fort"},
        // sample_game_data.txt: List<Entity>, a Tile[,] of structs, a string shared by reference
        Case{"sample_game_data.bin", "map/width", 10u},
        Case{"sample_game_data.bin", "map/tiles/0/tile_id", 5},
        Case{"sample_game_data.bin", "map/tiles/23/entity/level", 0},
        Case{"sample_game_data.bin", "map/tiles/99/tile_id", 8},
        Case{"sample_game_data.bin", "entities/_size", 2},
        Case{"sample_game_data.bin", "entities/_items/1/entityName", null, ""},
        Case{"sample_game_data.bin", "entities/_items/1/xp", std::uint64_t{0}},
        Case{"sample_game_data.bin", "entities/_items/3", null},
        // sample_string_array.txt
        Case{"sample_string_array.bin", "1", null, "This is a test string"},
        Case{"sample_string_array.bin", "2", null}, Case{"sample_string_array.bin", "3", null, ""},
        Case{"sample_string_array.bin", "6", null}, Case{"sample_string_array.bin", "7", null, "Hello World"},
        // sample_empty_string.txt
        Case{"sample_empty_string.bin", "entityName", null, ""},
        Case{"sample_empty_string.bin", "xp", std::uint64_t{2}},
        // sample_primitives.txt: one member of each primitive type
        Case{"sample_primitives.bin", "bool_v", true},
        Case{"sample_primitives.bin", "byte_v", std::uint8_t{75}},
        Case{"sample_primitives.bin", "sbyte_v", std::int8_t{-39}},
        Case{"sample_primitives.bin", "short_v", std::int16_t{-30754}},
        Case{"sample_primitives.bin", "ushort_v", std::uint16_t{61937}},
        Case{"sample_primitives.bin", "int_v", -2019964829},
        Case{"sample_primitives.bin", "uint_v", 4082738291u},
        Case{"sample_primitives.bin", "long_v", std::int64_t{-9122372936854775843}},
        Case{"sample_primitives.bin", "ulong_v", std::uint64_t{17446744973709521615u}},
        Case{"sample_primitives.bin", "float_v", 745.01f},
        Case{"sample_primitives.bin", "double_v", 829.0192},
        Case{"sample_primitives.bin", "decimal_v", nrbf::Decimal{"4310865659943.575646355933126"}},
        Case{"sample_primitives.bin", "datetime_v",
             nrbf::DateTime{static_cast<std::uint64_t>(std::int64_t{-9223372035844674798})}},
        Case{"sample_primitives.bin", "timespan_v", nrbf::TimeSpan{324161010}},
        // sample_primitive_arrays.txt: ArraySinglePrimitive of each type
        Case{"sample_primitive_arrays.bin", "bools/1", false},
        Case{"sample_primitive_arrays.bin", "sbytes/2", std::int8_t{2}},
        Case{"sample_primitive_arrays.bin", "ushorts/4", std::uint16_t{4}},
        Case{"sample_primitive_arrays.bin", "longs/4", std::int64_t{4}},
        Case{"sample_primitive_arrays.bin", "floats/0", 10.827f},
        Case{"sample_primitive_arrays.bin", "doubles/1", 7.289999999999999},
        Case{"sample_primitive_arrays.bin", "decimals/2", nrbf::Decimal{"102.10101010101"}},
        Case{"sample_primitive_arrays.bin", "datetimes/0",
             nrbf::DateTime{static_cast<std::uint64_t>(std::int64_t{-9223372036853775798})}},
        Case{"sample_primitive_arrays.bin", "timespans/3", nrbf::TimeSpan{30}},
        // sample_binary_arrays.txt: rectangular, with offsets, jagged
        Case{"sample_binary_arrays.bin", "rect/7", 12}, Case{"sample_binary_arrays.bin", "rectOffset/24", 44},
        Case{"sample_binary_arrays.bin", "jagged/0/1", 1}, Case{"sample_binary_arrays.bin", "jagged/4/5", 5},
        Case{"sample_binary_arrays.bin", "singleOffset/4", 4}));

// EXPECT lets the loop go on, so one run reports all samples that fail to read.
TEST(NrbfSamples, EveryFixtureReads) {
    for (const char* name : nrbf_test::fixtureNames) {
        std::string error;
        EXPECT_TRUE(nrbf::read(nrbf_test::fixture(name), &error)) << name << ": " << error;
    }
}

// Checks what a path and a value cannot express: the shape and bounds of arrays, class names and
// which objects are shared.
TEST(NrbfSamples, RecordsShapesAndMetadata) {
    const auto arrays = nrbf::read(nrbf_test::fixture("sample_binary_arrays.bin"));
    ASSERT_TRUE(arrays);
    const auto* offset = arrays->arrayAt(*arrays->classAt(arrays->root)->member("rectOffset"));
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->shape, nrbf::BinaryArrayType::RectangularOffset);
    // Lengths and lower bounds have one entry for each dimension, here two.
    EXPECT_EQ(offset->lengths, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(offset->lowerBounds, (std::vector<std::int32_t>{1, 1}));
    const auto* jagged = arrays->arrayAt(*arrays->classAt(arrays->root)->member("jagged"));
    ASSERT_TRUE(jagged);
    // The items of a jagged array are themselves arrays, so the item type is "array of Int32" and
    // not Int32.
    EXPECT_EQ(jagged->item, nrbf::TypeInfo::primitiveArray(nrbf::PrimitiveType::Int32));

    const auto game = nrbf::read(nrbf_test::fixture("sample_game_data.bin"));
    ASSERT_TRUE(game);
    const auto* root = game->classAt(game->root);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->info->name, "TestData.GameData");
    EXPECT_EQ(root->info->library, "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    const auto* tiles = game->arrayAt(*game->classAt(*root->member("map"))->member("tiles"));
    ASSERT_TRUE(tiles);
    // 0 and 1 are neighbouring structs of the same class.
    const auto* first = game->classAt(tiles->items[0]);
    const auto* second = game->classAt(tiles->items[1]);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->valueType);
    // A struct in an array is still reached through a Ref to an object of its own, here with a
    // negative id. Code that takes ids for positive numbers would go wrong on it.
    EXPECT_EQ(std::get<nrbf::Ref>(tiles->items[0]).id, -7);
    // Compares the two pointers, so an equal copy of the class description would not do.
    EXPECT_EQ(first->info, second->info) << "ClassWithId shares its metadata";
    // Both entities' names are the one string object 111.
    const auto* entities = game->arrayAt(*game->classAt(*root->member("entities"))->member("_items"));
    ASSERT_TRUE(entities);
    // The Values are compared without looking up the text, so the shared reference is what counts,
    // not two equal names.
    EXPECT_TRUE(*game->classAt(entities->items[0])->member("entityName") ==
                *game->classAt(entities->items[1])->member("entityName"));
}

}  // namespace
