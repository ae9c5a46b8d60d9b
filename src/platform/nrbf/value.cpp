/*
 * Supplies the lookups, type mapping and small builders behind the object graph. Every graph
 * accessor goes through Graph::find, which turns a Ref into a pointer into the graph's map and
 * gives null for any other value or an unknown id; classAt, arrayAt and stringAt then narrow the
 * result by kind. The mutable overloads reuse the const ones. New objects enter through
 * Graph::add, whose returned Ref is what member values and array slots should hold.
 */
#include "platform/nrbf/value.h"

#include <cstdint>

namespace platform::nrbf {

namespace {
// Merges several lambdas into one callable, so that overload resolution picks the one for the
// alternative that std::visit passes.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduces the lambda types, which cannot be spelled out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// An exact parameter match beats a conversion, so a std::uint8_t reaches its own lambda and not
// the bool one.
PrimitiveType primitiveTypeOf(const Value& value) {
    return std::visit(Overloaded{
                          [](const Null&) { return PrimitiveType::None; },
                          [](const Ref&) { return PrimitiveType::None; },
                          [](bool) { return PrimitiveType::Boolean; },
                          [](std::uint8_t) { return PrimitiveType::Byte; },
                          [](std::int8_t) { return PrimitiveType::SByte; },
                          [](const Char&) { return PrimitiveType::Char; },
                          [](std::int16_t) { return PrimitiveType::Int16; },
                          [](std::uint16_t) { return PrimitiveType::UInt16; },
                          [](std::int32_t) { return PrimitiveType::Int32; },
                          [](std::uint32_t) { return PrimitiveType::UInt32; },
                          [](std::int64_t) { return PrimitiveType::Int64; },
                          [](std::uint64_t) { return PrimitiveType::UInt64; },
                          [](float) { return PrimitiveType::Single; },
                          [](double) { return PrimitiveType::Double; },
                          [](const Decimal&) { return PrimitiveType::Decimal; },
                          [](const TimeSpan&) { return PrimitiveType::TimeSpan; },
                          [](const DateTime&) { return PrimitiveType::DateTime; },
                      },
                      value);
}

ClassInfoPtr makeClass(std::string name, std::string library, std::vector<Member> members) {
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), std::move(library), std::move(members), true});
}

// Pairs names with values by index and stops at the shorter list. With duplicate names the first
// wins; null means no class or no such member.
const Value* ClassObject::member(std::string_view name) const {
    if (!info) return nullptr;
    for (std::size_t i = 0; i < info->members.size() && i < values.size(); ++i) {
        if (info->members[i].name == name) return &values[i];
    }
    return nullptr;
}

// Casting const away is valid because this object is itself not const.
Value* ClassObject::member(std::string_view name) {
    return const_cast<Value*>(static_cast<const ClassObject&>(*this).member(name));
}

ArrayObject ArrayObject::single(TypeInfo item, std::vector<Value> items) {
    ArrayObject array;
    array.kind = ArrayKind::Binary;
    array.shape = BinaryArrayType::Single;
    // Must come before items is moved from, or the length would no longer be reliable.
    array.lengths = {static_cast<std::int32_t>(items.size())};
    array.item = std::move(item);
    array.items = std::move(items);
    return array;
}

// Takes the highest id plus one: ids 1, 2 and 7 give 8. An empty graph, or one with only ids below
// 1, gives 1.
Ref Graph::add(Object object) {
    std::int32_t id = 1;
    if (!objects.empty() && objects.rbegin()->first >= 1) {
        id = objects.rbegin()->first;
        if (id < INT32_MAX) {
            ++id;
        } else {  // the top id is taken: use the first gap instead
            for (id = 1; objects.count(id) != 0; ++id) {
            }
        }
    }
    objects.emplace(id, std::move(object));
    return Ref{id};
}

Ref Graph::addString(std::string text) {
    return add(StringObject{std::move(text)});
}

// The pointer stays valid while other objects are added, since std::map does not move its
// elements.
const Object* Graph::find(const Value& value) const {
    const Ref* ref = std::get_if<Ref>(&value);
    if (!ref) return nullptr;
    auto it = objects.find(ref->id);
    return it == objects.end() ? nullptr : &it->second;
}

const ClassObject* Graph::classAt(const Value& value) const {
    const Object* object = find(value);
    return object ? std::get_if<ClassObject>(object) : nullptr;
}

const ArrayObject* Graph::arrayAt(const Value& value) const {
    const Object* object = find(value);
    return object ? std::get_if<ArrayObject>(object) : nullptr;
}

const std::string* Graph::stringAt(const Value& value) const {
    const Object* object = find(value);
    const StringObject* string = object ? std::get_if<StringObject>(object) : nullptr;
    return string ? &string->text : nullptr;
}

ClassObject* Graph::classAt(const Value& value) {
    return const_cast<ClassObject*>(static_cast<const Graph&>(*this).classAt(value));
}

ArrayObject* Graph::arrayAt(const Value& value) {
    return const_cast<ArrayObject*>(static_cast<const Graph&>(*this).arrayAt(value));
}

}  // namespace platform::nrbf
