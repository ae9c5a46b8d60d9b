// The writer's layout rules, one at a time, and the graphs it refuses.

#include <gtest/gtest.h>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "test_support.h"

namespace nrbf = platform::nrbf;
using nrbf::ArrayKind;
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::Null;
using nrbf::PrimitiveType;
using nrbf::Ref;
using nrbf::TypeInfo;
using nrbf::Value;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A whole stream: header, the records of `body`, MessageEnd.
Bytes stream(const Bytes& body) {
    Bytes bytes = nrbf_test::afterHeader(body);
    bytes.push_back(0x0B);
    return bytes;
}

ArrayObject objectArray(std::vector<Value> items) {
    ArrayObject array;
    array.kind = ArrayKind::SingleObject;
    array.item = TypeInfo::object();
    // The size has to be read before the next line moves the list away.
    array.lengths = {static_cast<std::int32_t>(items.size())};
    array.items = std::move(items);
    return array;
}

// A refused graph fails the test here with the writer's own reason and yields empty bytes, so the
// empty optional is never dereferenced.
Bytes written(const Graph& graph) {
    std::string error;
    auto bytes = nrbf::write(graph, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : Bytes{};
}

std::string refused(const Graph& graph) {
    std::string error;
    EXPECT_FALSE(nrbf::write(graph, &error));
    return error;
}

TEST(NrbfWriter, FoldsNullRunsBySize) {
    // These sizes sit on the borders between three forms: one null is a single 0x0A, 2 to 255 fit
    // the one-byte count after 0x0D, and 256 is the first to need the four-byte count after 0x0E.
    for (std::size_t run : {1u, 2u, 255u, 256u}) {
        Graph g;
        std::vector<Value> items(run, Null{});
        g.root = g.add(objectArray(items));
        Bytes body = {0x10, 1, 0, 0, 0};
        const auto n = static_cast<std::uint32_t>(run);
        body.insert(body.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0});
        if (run == 1) body.push_back(0x0A);
        if (run >= 2 && run <= 255) body.insert(body.end(), {0x0D, static_cast<std::uint8_t>(run)});
        if (run == 256) body.insert(body.end(), {0x0E, 0x00, 0x01, 0x00, 0x00});
        EXPECT_EQ(written(g), stream(body)) << run;
    }
}

// The two nulls would fold to 0x0D 2 in a single-dimension object array; in this 1 by 2 rectangle
// they must stay two 0x0A bytes. The item count has to equal the product of the lengths, 1 * 2 =
// 2.
TEST(NrbfWriter, RectangularArraysWriteEachNull) {
    Graph g;
    ArrayObject array;
    array.shape = nrbf::BinaryArrayType::Rectangular;
    array.lengths = {1, 2};
    array.item = TypeInfo::object();
    array.items = {Null{}, Null{}};
    g.root = g.add(array);
    EXPECT_EQ(written(g),
              stream({0x07, 1, 0, 0, 0, 0x02, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x02, 0x0A, 0x0A}));
}

// A string object is written at its first use and referred to afterwards; an equal string that
// is another object is written again. A lookup of the object looked up just before does not use
// up an id; any other lookup does.
TEST(NrbfWriter, StringIdentityAndIdCounter) {
    Graph g;
    const Ref hi = g.addString("hi");
    const Ref otherHi = g.addString("hi");
    g.root = g.add(objectArray({hi, hi, otherHi, hi, std::int32_t{7}}));
    EXPECT_EQ(written(g),
              stream({0x10, 1,    0, 0, 0, 5, 0,   0,   0, 0x06, 2, 0, 0, 0, 2, 'h', 'i',  // hi: id 2
                      0x09, 2,    0, 0, 0,               // same as previous: no new id
                      0x06, 3,    0, 0, 0, 2, 'h', 'i',  // otherHi: id 3
                      0x09, 2,    0, 0, 0,               // hi again, after id 4 went
                      0x08, 0x08, 7, 0, 0, 0}));         // boxed Int32
    // Reading back shows that identity survives the trip: items 0 and 3 refer to one object, while
    // item 2 has the same text but stays a different object.
    const auto back = nrbf::read(written(g));
    ASSERT_TRUE(back);
    const auto* items = back->arrayAt(back->root);
    EXPECT_TRUE(items->items[0] == items->items[3]);
    EXPECT_FALSE(items->items[0] == items->items[2]);
}

TEST(NrbfWriter, ObjectsAreWrittenBreadthFirstAndMetadataOnce) {
    Graph g;
    const auto node = nrbf::makeClass(
        "Node", "Lib",
        {{"next", TypeInfo::userClass("Node", "Lib")}, {"n", TypeInfo::of(PrimitiveType::Byte)}});
    // The objects are added deepest first, the reverse of the order in which they are written, so
    // ids handed out in order of adding would fail the checks below.
    const Ref deep = g.add(ClassObject{node, {Null{}, std::uint8_t{3}}});
    const Ref b = g.add(ClassObject{node, {deep, std::uint8_t{2}}});
    const Ref a = g.add(ClassObject{node, {Null{}, std::uint8_t{1}}});
    g.root = g.add(objectArray({a, b}));
    const auto bytes = written(g);
    const auto back = nrbf::read(bytes);
    ASSERT_TRUE(back);
    // root 1, a 2, b 3, library 4 (first needed by a's record), deep 5.
    const auto* items = back->arrayAt(back->root);
    EXPECT_EQ(std::get<Ref>(items->items[0]).id, 2);
    EXPECT_EQ(std::get<Ref>(items->items[1]).id, 3);
    // deep gets its id while b's record is written. By then a's record has already used 4 for the
    // library, which leaves 5.
    EXPECT_EQ(std::get<Ref>(*back->classAt(items->items[1])->member("next")).id, 5);
    // Library just before a's record (the first with the metadata); b and deep use ClassWithId.
    const Bytes library = {0x0C, 4, 0, 0, 0, 3, 'L', 'i', 'b', 0x05, 2, 0, 0, 0};
    // The pattern ends with the start of a's record, 0x05 and id 2, so a match proves the library
    // stands directly before it.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), library.begin(), library.end()), bytes.end());
    // After the tag come the object's own id and the id of the object whose record carried the
    // metadata: 2 in both patterns, since a was the first Node written.
    const Bytes bRecord = {0x01, 3, 0, 0, 0, 2, 0, 0, 0};
    const Bytes deepRecord = {0x01, 5, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), bRecord.begin(), bRecord.end()), bytes.end());
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), deepRecord.begin(), deepRecord.end()), bytes.end());
}

TEST(NrbfWriter, StructsAreInlineWithNegativeIds) {
    Graph g;
    const auto point = nrbf::makeClass("Point", "", {{"x", TypeInfo::of(PrimitiveType::Int16)}});
    const Ref p = g.add(ClassObject{point, {std::int16_t{5}}, true});
    const Ref q = g.add(ClassObject{point, {std::int16_t{6}}, true});
    g.root = g.add(ArrayObject::single(TypeInfo::systemClass("Point"), {p, q}));
    // Ids of inline structs count down from -2: p is 0xFFFFFFFE and q is 0xFFFFFFFD, low byte
    // first. q's record names -2 as the source of its metadata, so the member list appears once.
    EXPECT_EQ(written(g),
              stream({0x07, 1,    0,    0,    0,    0x00, 1,    0,    0,    0,    2,    0,    0, 0,
                      0x03, 5,    'P',  'o',  'i',  'n',  't',  0x04, 0xFE, 0xFF, 0xFF, 0xFF, 5, 'P',
                      'o',  'i',  'n',  't',  1,    0,    0,    0,    1,    'x',  0x00, 0x07, 5, 0,
                      0x01, 0xFD, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 6,    0}));
}

TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    const auto oneInt = nrbf::makeClass("C", "", {{"v", TypeInfo::of(PrimitiveType::Int32)}});
    {
        Graph g;
        EXPECT_NE(refused(g).find("root"), std::string::npos);
    }
    {
        Graph g;
        g.root = g.add(objectArray({Ref{42}}));
        EXPECT_NE(refused(g).find("missing object id 42"), std::string::npos);
    }
    {
        Graph g;
        // The value 1 would fit in an Int32, but the types are compared and nothing is narrowed.
        g.root = g.add(ClassObject{oneInt, {std::int64_t{1}}});
        EXPECT_NE(refused(g).find("Int32 slot holds a Int64"), std::string::npos);
    }
    {
        Graph g;
        g.root = g.add(ClassObject{oneInt, {}});
        EXPECT_NE(refused(g).find("0 values for 1 members"), std::string::npos);
    }
    {
        Graph g;
        // An inline struct has no record that a second use could refer to, so the same one in two
        // places is refused rather than copied.
        const Ref s = g.add(ClassObject{oneInt, {1}, true});
        g.root = g.add(objectArray({s, s}));
        EXPECT_NE(refused(g).find("used more than once"), std::string::npos);
    }
    {
        Graph g;
        // Both classes are called C with no library, but their members differ. Later objects point
        // back to metadata written once, so the second object would be read with the wrong member.
        const auto other = nrbf::makeClass("C", "", {{"w", TypeInfo::of(PrimitiveType::Int32)}});
        g.root = g.add(objectArray({g.add(ClassObject{oneInt, {1}}), g.add(ClassObject{other, {2}})}));
        EXPECT_NE(refused(g).find("described twice"), std::string::npos);
    }
    {
        Graph g;
        // One item under a length of 2 would leave a reader expecting a value the stream does not
        // hold.
        ArrayObject array = ArrayObject::single(TypeInfo::object(), {Null{}});
        array.lengths = {2};
        g.root = g.add(array);
        EXPECT_NE(refused(g).find("1 items for lengths of 2"), std::string::npos);
    }
}

}  // namespace
