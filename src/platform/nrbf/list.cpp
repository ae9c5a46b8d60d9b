/*
 * Builds and takes apart the two objects that make up a list: a class object, and the array its
 * _items member refers to. addList stores the array first because the class object holds its Ref.
 * listItems follows the same link the other way and checks each step, so a graph of another shape
 * gives a reason instead of a bad access.
 */
#include "platform/nrbf/list.h"

#include "platform/quoted.h"

namespace platform::nrbf {

std::string listClassName(std::string_view itemClass, std::string_view itemLibrary) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += itemClass;
    name += ", ";
    name += itemLibrary;
    name += "]]";
    return name;
}

ClassInfoPtr listClass(std::string_view itemClass, std::string_view itemLibrary) {
    std::string arrayClass(itemClass);
    arrayClass += "[]";
    return makeClass(listClassName(itemClass, itemLibrary), "",
                     {{"_items", TypeInfo::userClass(arrayClass, std::string(itemLibrary))},
                      {"_size", TypeInfo::of(PrimitiveType::Int32)},
                      {"_version", TypeInfo::of(PrimitiveType::Int32)}});
}

std::int32_t capacityAfterAdds(std::size_t count) {
    if (count == 0) return 0;
    std::int32_t capacity = 4;
    // Five adds give 8, as 4 is too few and doubles once. The 2^30 bound keeps a further doubling
    // from overflowing int32.
    while (static_cast<std::size_t>(capacity) < count && capacity < (1 << 30))
        capacity *= 2;
    return capacity;
}

Ref addList(Graph& graph, std::string_view itemClass, std::string_view itemLibrary, std::vector<Value> items,
            std::int32_t capacity, std::int32_t version) {
    // Taken before the padding below, so that _size counts the entries and not the spare slots.
    const auto size = static_cast<std::int32_t>(items.size());
    if (capacity > size) items.resize(static_cast<std::size_t>(capacity), Null{});
    Ref array = graph.add(ArrayObject::single(
        TypeInfo::userClass(std::string(itemClass), std::string(itemLibrary)), std::move(items)));
    return graph.add(ClassObject{listClass(itemClass, itemLibrary), {array, size, version}});
}

std::optional<std::vector<Value>> listItems(const Graph& graph, const Value& list, std::string* error) {
    auto failed = [&](const std::string& why) -> std::optional<std::vector<Value>> {
        if (error) *error = why;
        return std::nullopt;
    };
    const ClassObject* object = graph.classAt(list);
    if (!object) return failed("not a reference to a class object");
    const Value* items = object->member("_items");
    const Value* size = object->member("_size");
    if (!items || !size) return failed("class " + quoted(object->info->name) + " is not a List`1");
    const auto* count = std::get_if<std::int32_t>(size);
    if (!count || *count < 0) return failed("the list's _size is not a count");
    // An empty list may have no array at all.
    if (std::holds_alternative<Null>(*items) && *count == 0) return std::vector<Value>{};
    const ArrayObject* array = graph.arrayAt(*items);
    if (!array) return failed("the list's _items is not an array");
    // Fewer entries than slots is normal: a _size of 3 over 4 slots returns the first three and
    // drops the padding.
    if (static_cast<std::size_t>(*count) > array->items.size()) {
        return failed("the list's _size " + std::to_string(*count) + " exceeds its " +
                      std::to_string(array->items.size()) + " slots");
    }
    if (error) error->clear();
    return std::vector<Value>(array->items.begin(), array->items.begin() + *count);
}

}  // namespace platform::nrbf
