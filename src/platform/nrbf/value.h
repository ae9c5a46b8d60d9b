#pragma once
// The object graph that the reader produces and the writer consumes.
//
// A Graph holds objects (class instances, arrays and strings) under integer ids; member values
// and array slots are Values: null, a primitive, or a Ref to an object by id. Strings are objects
// too, so that a graph can say which uses share one string object and which are distinct equal
// strings: that is what decides between a MemberReference and a second BinaryObjectString. In a
// graph read from a stream the ids are the stream's ids; the writer assigns its own ids, so in a
// graph built by hand they only need to be unique.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/nrbf/records.h"

namespace platform::nrbf {

struct Null {
    bool operator==(const Null&) const = default;
};
// A reference to the object with this id in Graph::objects.
struct Ref {
    std::int32_t id = 0;
    bool operator==(const Ref&) const = default;
};
// Char: one character, kept as the 1 to 4 bytes of UTF-8 the stream carries.
struct Char {
    std::string utf8;
    bool operator==(const Char&) const = default;
};
// Decimal: the stream writes it as its decimal text, e.g. "100.10101010101".
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};
// TimeSpan: a count of 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// DateTime: ticks in the low 62 bits, DateTimeKind in the top 2 bits, as the stream has them.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// Assigning a C++ value picks the alternative of exactly that type: 2 is Int32, 0.75f Single,
// std::int64_t{2} Int64, and so on.
using Value =
    std::variant<Null, bool, std::uint8_t, std::int8_t, Char, std::int16_t, std::uint16_t, std::int32_t,
                 std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal, TimeSpan, DateTime, Ref>;

// The primitive type of a primitive value; None for Null and Ref.
PrimitiveType primitiveTypeOf(const Value& value);

// The declared type of a member or of an array's items: BinaryType plus its additional info.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    std::string library;                            // for Class: the library's name

    static TypeInfo of(PrimitiveType primitive) { return {BinaryType::Primitive, primitive, {}, {}}; }
    static TypeInfo string() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeInfo object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static TypeInfo systemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeInfo userClass(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
    }
    static TypeInfo primitiveArray(PrimitiveType primitive) {
        return {BinaryType::PrimitiveArray, primitive, {}, {}};
    }
    static TypeInfo objectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
    static TypeInfo stringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }

    bool operator==(const TypeInfo&) const = default;
};

struct Member {
    std::string name;
    TypeInfo type;  // unused when the class has no member types
    bool operator==(const Member&) const = default;
};

// What a class record describes: shared by every object of the class.
struct ClassInfo {
    std::string name;     // full type name, e.g. "levels.DualLevel"
    std::string library;  // library name; empty for the system library (mscorlib)
    std::vector<Member> members;
    bool hasMemberTypes = true;  // false for ClassWithMembers / SystemClassWithMembers
    bool operator==(const ClassInfo&) const = default;
};
using ClassInfoPtr = std::shared_ptr<const ClassInfo>;

ClassInfoPtr makeClass(std::string name, std::string library, std::vector<Member> members);

struct ClassObject {
    ClassInfoPtr info;
    std::vector<Value> values;  // one per member, in member order
    // A value type (struct): written inline where it is used, under a negative id, never
    // referred to. The reader sets it for class records that appear nested in a value.
    bool valueType = false;

    const Value* member(std::string_view name) const;
    Value* member(std::string_view name);
};

// Which of the four array records an array is written as.
enum class ArrayKind : std::uint8_t {
    SinglePrimitive,  // ArraySinglePrimitive: item is TypeInfo::of(primitive)
    SingleObject,     // ArraySingleObject (object[]): item is TypeInfo::object()
    SingleString,     // ArraySingleString (string[]): item is TypeInfo::string()
    Binary,           // BinaryArray: any shape and item type
};

struct ArrayObject {
    ArrayKind kind = ArrayKind::Binary;
    BinaryArrayType shape = BinaryArrayType::Single;  // BinaryArray only
    std::vector<std::int32_t> lengths;                // one per dimension; the single arrays: 1
    std::vector<std::int32_t> lowerBounds;            // offset shapes only
    TypeInfo item;
    std::vector<Value> items;  // row-major, lengths' product of them

    // A BinaryArray of shape Single, rank 1: how .NET writes T[] for a class T.
    static ArrayObject single(TypeInfo item, std::vector<Value> items);
};

struct StringObject {
    std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
    Value root;  // a Ref to the root object
    std::map<std::int32_t, Object> objects;

    // Adds an object under the next unused positive id and returns a reference to it.
    Ref add(Object object);
    // Adds a string object of its own. Use the returned Ref again to share the string.
    Ref addString(std::string text);

    const Object* find(const Value& value) const;  // nullptr for non-references and unknown ids
    const ClassObject* classAt(const Value& value) const;
    const ArrayObject* arrayAt(const Value& value) const;
    const std::string* stringAt(const Value& value) const;
    ClassObject* classAt(const Value& value);
    ArrayObject* arrayAt(const Value& value);
};

}  // namespace platform::nrbf
