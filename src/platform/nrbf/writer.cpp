// Writer design. A simulation of .NET's ObjectWriter, close enough that the streams it writes
// match .NET's byte for byte:
// - One id counter, shared by objects and libraries. Each lookup of an object (a member or slot
//   referring to it) advances the counter; a new object takes the counter's value, a known one
//   keeps its id. A lookup of the same object as the previous lookup does not advance it. A
//   library advances it once, when first needed; a struct written inline advances it and takes
//   minus its value.
// - A queue, first in first out, of the class and array objects that have an id but no record
//   yet. The root is looked up first (id 1) and queued; then records are written as objects
//   come off the queue, so the stream is breadth first in order of first reference.
// - Strings are never queued: the first use writes a BinaryObjectString, later uses of the
//   same string object a MemberReference.
// - Class records carry member types; a class's first object carries the metadata and later
//   objects point back to it with ClassWithId. A BinaryLibrary is written just before the first
//   record that names it.
// - In single-dimension arrays, runs of nulls become ObjectNull (1), ObjectNullMultiple256
//   (2 to 255) or ObjectNullMultiple (256 and more); elsewhere each null is an ObjectNull.

#include "platform/nrbf/writer.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/nrbf/byte_io.h"

namespace platform::nrbf {

namespace {

// Limits the recursion writeStruct, writeClass, writeMember, writeReference. Queued objects do not
// recurse, so a long chain of ordinary references uses no extra stack.
constexpr int maxNesting = 64;

// Derives the expected length from the lead byte and requires the remaining bytes to be
// continuation bytes. For C3 A9, C3 masked with E0 is C0, so the length is 2, and A9 masked with
// C0 is 80, so it passes.
bool validChar(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > 4) return false;
    const auto lead = static_cast<std::uint8_t>(utf8[0]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length != utf8.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<std::uint8_t>(utf8[i]) & 0xC0) != 0x80) return false;
    }
    return true;
}

// Null and Ref are handled first because primitiveTypeOf maps both to None, which would hide the
// difference in the error message.
std::string describe(const Value& value) {
    if (std::holds_alternative<Null>(value)) return "null";
    if (std::holds_alternative<Ref>(value)) return "reference";
    return nameOf(primitiveTypeOf(value));
}

// Holds the state of one run; write() makes a new one for each graph. Two kinds of number pass
// through it: a key is the object's id in the graph, used for lookups and error messages, and an
// id is the number written to the stream. ids_ maps the first to the second.
class Writer {
public:
    explicit Writer(const Graph& graph) : graph_(graph) {}

    // On failure out_ may hold part of a stream, so the bytes are handed over only on success. A
    // caller's error string is cleared on success.
    std::optional<std::vector<std::uint8_t>> run(std::string* error) {
        const bool ok = writeStream() && error_.empty();
        if (error) *error = ok ? std::string() : error_;
        if (!ok) return std::nullopt;
        return out_.take();
    }

private:
    // The first object written for a class: its stream id, negative if that object was an inline
    // struct, and its description, which points into the graph and is compared with later ones.
    struct Metadata {
        std::int32_t id;
        const ClassInfo* info;
    };

    // Keeps the first message, since later failures may only follow from it. Returning false lets
    // bool methods fail in one statement.
    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }

    // --- ids ----------------------------------------------------------------------------------

    std::int32_t advance() {
        // One more increment would overflow a signed integer. The 0 is only a filler: the recorded
        // error ends the queue loop and the output is dropped.
        if (counter_ == INT32_MAX) {
            fail("too many objects");
            return 0;
        }
        return ++counter_;
    }

    // Returns the stream id for a graph key and tells whether this is its first use. Starting from
    // 0, looking up keys 5, 7, 5, 5, 9 gives ids 1, 2, 1, 1, 4: the second lookup of 5 uses up 3,
    // and the third repeats the previous key and uses nothing.
    std::int32_t lookup(std::int32_t key, bool& isNew) {
        if (previous_ && *previous_ == key) {
            isNew = false;
            return ids_.at(key);
        }
        // Advances before checking whether the key is known. Moving this into the new-object case
        // would close the gaps in the numbering and change the ids that follow.
        const std::int32_t next = advance();
        previous_ = key;
        auto [it, inserted] = ids_.try_emplace(key, next);
        isNew = inserted;
        return it->second;
    }

    // Must be called between records, because it may emit a whole BinaryLibrary record. Callers
    // therefore settle all libraries before they write the first byte of the record that names
    // them.
    void library(const std::string& name) {
        if (libraries_.count(name) != 0) return;
        const std::int32_t id = advance();
        // The counter has moved for something other than an object, so the next lookup must
        // advance even if it repeats the last key.
        previous_.reset();
        libraries_.emplace(name, id);
        out_.u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out_.i32(id);
        string(name);
    }

    // The length prefix is a signed 32-bit count in the format. A failure here shows only in
    // error_, so callers go on and writeStream notices it later.
    void string(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
            fail("a string of more than 2^31 - 1 bytes");
            return;
        }
        out_.lengthPrefixed(text);
    }

    void record(RecordType type) { out_.u8(static_cast<std::uint8_t>(type)); }

    // --- stream -------------------------------------------------------------------------------

    bool writeStream() {
        const Ref* root = std::get_if<Ref>(&graph_.root);
        const Object* object = graph_.find(graph_.root);
        // Also covers a root that is not a Ref, for which find returns null; root may be
        // dereferenced only after this check.
        if (!object) return fail("the graph's root is not a reference to one of its objects");
        bool isNew;
        const std::int32_t id = lookup(root->id, isNew);
        record(RecordType::SerializedStreamHeader);
        // The header names the root by its stream id, so the lookup has to come before the header
        // is written.
        out_.i32(id);
        out_.i32(-1);  // no headers
        out_.i32(1);   // version 1.0
        out_.i32(0);
        // A string root is written at once, because the loop below handles only classes and
        // arrays.
        if (const auto* text = std::get_if<StringObject>(object)) {
            record(RecordType::BinaryObjectString);
            out_.i32(id);
            string(text->text);
        } else {
            queue_.push_back(root->id);
        }
        // Writing an object may append to the queue, so the loop runs until no referenced object
        // is left unwritten. Cycles end because a key is queued only when its lookup is new.
        while (!queue_.empty() && error_.empty()) {
            const std::int32_t key = queue_.front();
            queue_.pop_front();
            const Object& next = graph_.objects.at(key);
            const bool ok = std::holds_alternative<ClassObject>(next)
                                ? writeClass(std::get<ClassObject>(next), ids_.at(key), key)
                                : writeArray(std::get<ArrayObject>(next), ids_.at(key), key);
            if (!ok) return false;
        }
        record(RecordType::MessageEnd);
        // Tests error_ again because advance, library and string have no failure result of their
        // own.
        return error_.empty();
    }

    // --- classes ------------------------------------------------------------------------------

    bool writeClass(const ClassObject& object, std::int32_t id, std::int32_t key) {
        if (!object.info) return fail("object " + std::to_string(key) + " has no class");
        const ClassInfo& info = *object.info;
        // Member values follow the record without a count, so a mismatch would shift everything a
        // reader takes after them.
        if (object.values.size() != info.members.size()) {
            return fail("object " + std::to_string(key) + " of class \"" + info.name + "\" has " +
                        std::to_string(object.values.size()) + " values for " +
                        std::to_string(info.members.size()) + " members");
        }
        const bool typed = info.hasMemberTypes;
        auto known = metadata_.find({info.name, info.library});
        if (known != metadata_.end()) {
            // Compares contents, not pointers, so separately built but equal descriptions share
            // one metadata record. A differing one must fail, since ClassWithId would make readers
            // apply the first layout to these values.
            if (!(*known->second.info == info)) {
                return fail("class \"" + info.name + "\" is described twice with different members");
            }
            record(RecordType::ClassWithId);
            out_.i32(id);
            out_.i32(known->second.id);
        } else {
            if (!writeClassMetadata(info, id)) return false;
        }
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            // Without member types a reader cannot know that a value is raw, so null is passed and
            // primitives go out with their type.
            const TypeInfo* type = typed ? &info.members[i].type : nullptr;
            if (!writeMember(object.values[i], type)) return false;
        }
        return true;
    }

    // Writes the full description at a class's first object. The id was assigned by the caller
    // before any library gets one: with the counter at 4, a struct whose class needs a new library
    // takes -5 and the library 6.
    bool writeClassMetadata(const ClassInfo& info, std::int32_t id) {
        const bool system = info.library.empty();
        const bool typed = info.hasMemberTypes;
        if (!system) library(info.library);
        if (typed) {
            // Checks all member types and emits their libraries before the class record starts;
            // additionalInfo later relies on both.
            for (const Member& member : info.members) {
                if (!validType(member.type, "member \"" + member.name + "\" of \"" + info.name + "\"")) {
                    return false;
                }
                if (member.type.type == BinaryType::Class) library(member.type.library);
            }
        }
        // Registered before the member values are written, so that a struct of the same class met
        // inside them already finds it.
        metadata_.emplace(std::pair(info.name, info.library), Metadata{id, &info});
        if (typed) {
            record(system ? RecordType::SystemClassWithMembersAndTypes
                          : RecordType::ClassWithMembersAndTypes);
        } else {
            record(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
        }
        out_.i32(id);
        string(info.name);
        out_.i32(static_cast<std::int32_t>(info.members.size()));
        for (const Member& member : info.members)
            string(member.name);
        if (typed) {
            // The format wants all type bytes first and then all additional infos, so the two
            // loops cannot be merged.
            for (const Member& member : info.members)
                out_.u8(static_cast<std::uint8_t>(member.type.type));
            for (const Member& member : info.members)
                additionalInfo(member.type);
        }
        // The owning library's id closes the metadata, after the member types; system classes have
        // none.
        if (!system) out_.i32(libraries_.at(info.library));
        return true;
    }

    // The enums can hold any byte value, so both are checked before they reach the stream. The
    // user text names the member or array in the message.
    bool validType(const TypeInfo& type, const std::string& user) {
        const bool needsPrimitive =
            type.type == BinaryType::Primitive || type.type == BinaryType::PrimitiveArray;
        if (needsPrimitive && !holdsValue(type.primitive)) {
            return fail(user + " has no valid primitive type");
        }
        if (static_cast<std::uint8_t>(type.type) > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return fail(user + " has a bad binary type");
        }
        return true;
    }

    // Kinds in the default case, such as String and Object, carry no extra data. For Class, the
    // library must already have been passed to library(), or at() throws.
    void additionalInfo(const TypeInfo& type) {
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: out_.u8(static_cast<std::uint8_t>(type.primitive)); break;
            case BinaryType::SystemClass: string(type.className); break;
            case BinaryType::Class:
                string(type.className);
                out_.i32(libraries_.at(type.library));
                break;
            default: break;
        }
    }

    // --- values -------------------------------------------------------------------------------

    bool writeMember(const Value& value, const TypeInfo* type) {
        // A declared primitive is written bare, so a null or a reference in such a member fails in
        // writeRaw instead of becoming a record.
        if (type && type->type == BinaryType::Primitive) return writeRaw(value, type->primitive);
        return writeRecord(value);
    }

    // A value in record form: a null, a reference or inline object, or a boxed primitive.
    bool writeRecord(const Value& value) {
        if (std::holds_alternative<Null>(value)) {
            record(RecordType::ObjectNull);
            return true;
        }
        if (const Ref* ref = std::get_if<Ref>(&value)) return writeReference(ref->id);
        const PrimitiveType type = primitiveTypeOf(value);
        record(RecordType::MemberPrimitiveTyped);
        out_.u8(static_cast<std::uint8_t>(type));
        return writeRaw(value, type);
    }

    // Chooses between inline struct, inline string and MemberReference. A reference may be written
    // before its target's record: the id is fixed here and the object follows when the queue
    // reaches it.
    bool writeReference(std::int32_t key) {
        auto it = graph_.objects.find(key);
        if (it == graph_.objects.end()) {
            return fail("reference to missing object id " + std::to_string(key));
        }
        const Object& object = it->second;
        // Must come before lookup, because an inline struct takes its number in writeStruct and
        // gets no entry in ids_.
        if (const auto* c = std::get_if<ClassObject>(&object); c && c->valueType) {
            return writeStruct(*c, key);
        }
        bool isNew;
        const std::int32_t id = lookup(key, isNew);
        // A string already written falls through to the MemberReference below and is not queued,
        // as isNew is false.
        if (const auto* text = std::get_if<StringObject>(&object); text && isNew) {
            record(RecordType::BinaryObjectString);
            out_.i32(id);
            string(text->text);
            return true;
        }
        if (isNew) queue_.push_back(key);
        record(RecordType::MemberReference);
        out_.i32(id);
        return true;
    }

    // Writes the whole class record in place of the value. writeClass is shared with queued
    // objects; only the sign of the id differs.
    bool writeStruct(const ClassObject& object, std::int32_t key) {
        // An inline object has no id that others could refer to, so a second use could only be
        // written as a copy. This also stops a struct that contains itself.
        if (!inlined_.insert(key).second) {
            return fail("value-type object " + std::to_string(key) + " is used more than once");
        }
        // depth_ counts the structs already open, so 64 levels pass and the 65th fails.
        if (depth_ >= maxNesting) return fail("value-type objects nested too deeply");
        const std::int32_t id = -advance();
        // As in library(): the next object lookup has to advance, whatever key it has.
        previous_.reset();
        ++depth_;
        const bool ok = writeClass(object, id, key);
        --depth_;
        return ok;
    }

    // Writes the value with no type byte in front; the reader knows the type from the class, the
    // array or the preceding byte.
    bool writeRaw(const Value& value, PrimitiveType expected) {
        // The second test rejects None, which would otherwise match a Null or a Ref.
        if (primitiveTypeOf(value) != expected || !holdsValue(expected)) {
            return fail(std::string("a ") + nameOf(expected) + " slot holds a " + describe(value));
        }
        // A variant holds one alternative, so exactly one of these tests succeeds and writes.
        if (const auto* v = std::get_if<bool>(&value)) out_.u8(*v ? 1 : 0);
        if (const auto* v = std::get_if<std::uint8_t>(&value)) out_.u8(*v);
        if (const auto* v = std::get_if<std::int8_t>(&value)) out_.i8(*v);
        if (const auto* v = std::get_if<std::int16_t>(&value)) out_.i16(*v);
        if (const auto* v = std::get_if<std::uint16_t>(&value)) out_.u16(*v);
        if (const auto* v = std::get_if<std::int32_t>(&value)) out_.i32(*v);
        if (const auto* v = std::get_if<std::uint32_t>(&value)) out_.u32(*v);
        if (const auto* v = std::get_if<std::int64_t>(&value)) out_.i64(*v);
        if (const auto* v = std::get_if<std::uint64_t>(&value)) out_.u64(*v);
        if (const auto* v = std::get_if<float>(&value)) out_.f32(*v);
        if (const auto* v = std::get_if<double>(&value)) out_.f64(*v);
        if (const auto* v = std::get_if<Decimal>(&value)) string(v->text);
        if (const auto* v = std::get_if<TimeSpan>(&value)) out_.i64(v->ticks);
        if (const auto* v = std::get_if<DateTime>(&value)) out_.u64(v->raw);
        if (const auto* v = std::get_if<Char>(&value)) {
            // A Char has no length prefix; its lead byte alone tells the reader how many bytes to
            // take, so a wrong count would misalign the rest of the stream.
            if (!validChar(v->utf8)) return fail("a Char that is not one UTF-8 character");
            out_.bytes(v->utf8);
        }
        return true;
    }

    // --- arrays -------------------------------------------------------------------------------

    bool writeArray(const ArrayObject& array, std::int32_t id, std::int32_t key) {
        const std::string user = "array " + std::to_string(key);
        const auto count = static_cast<std::int32_t>(array.items.size());
        if (array.items.size() > static_cast<std::size_t>(INT32_MAX)) return fail(user + " is too long");
        switch (array.kind) {
            case ArrayKind::SinglePrimitive: {
                // Checked even for an empty array, because the type byte is written anyway.
                if (!holdsValue(array.item.primitive)) return fail(user + " has no primitive type");
                record(RecordType::ArraySinglePrimitive);
                out_.i32(id);
                out_.i32(count);
                out_.u8(static_cast<std::uint8_t>(array.item.primitive));
                for (const Value& item : array.items) {
                    if (!writeRaw(item, array.item.primitive)) return false;
                }
                return true;
            }
            case ArrayKind::SingleObject:
            case ArrayKind::SingleString:
                record(array.kind == ArrayKind::SingleObject ? RecordType::ArraySingleObject
                                                             : RecordType::ArraySingleString);
                out_.i32(id);
                out_.i32(count);
                return writeSlots(array.items, true);
            case ArrayKind::Binary: break;
        }
        const std::size_t rank = array.lengths.size();
        if (rank < 1) return fail(user + " has no dimensions");
        // Bounds are written without a count of their own: a reader expects one per dimension for
        // offset shapes and none for the others.
        if (array.lowerBounds.size() != (hasLowerBounds(array.shape) ? rank : 0)) {
            return fail(user + " has lower bounds that do not match its shape");
        }
        // Testing the limit after each step keeps the 64-bit product from overflowing, as both
        // factors stay below 2^31. Lengths 2 and 3 need exactly 6 items; a zero length needs none.
        std::uint64_t product = 1;
        for (std::int32_t length : array.lengths) {
            if (length < 0) return fail(user + " has a negative length");
            product *= static_cast<std::uint64_t>(length);
            if (product > static_cast<std::uint64_t>(INT32_MAX)) return fail(user + " is too long");
        }
        if (product != array.items.size()) {
            return fail(user + " has " + std::to_string(array.items.size()) + " items for lengths of " +
                        std::to_string(product));
        }
        if (static_cast<std::uint8_t>(array.shape) >
            static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            return fail(user + " has a bad shape");
        }
        if (!validType(array.item, user)) return false;
        // The BinaryLibrary has to precede the array record, whose additional info names its id.
        if (array.item.type == BinaryType::Class) library(array.item.library);
        record(RecordType::BinaryArray);
        out_.i32(id);
        out_.u8(static_cast<std::uint8_t>(array.shape));
        out_.i32(static_cast<std::int32_t>(rank));
        for (std::int32_t length : array.lengths)
            out_.i32(length);
        for (std::int32_t bound : array.lowerBounds)
            out_.i32(bound);
        out_.u8(static_cast<std::uint8_t>(array.item.type));
        additionalInfo(array.item);
        // Primitive items are stored raw, leaving no room for null records, so a null item fails
        // in writeRaw.
        if (array.item.type == BinaryType::Primitive) {
            for (const Value& item : array.items) {
                if (!writeRaw(item, array.item.primitive)) return false;
            }
            return true;
        }
        const bool singleDimension =
            array.shape == BinaryArrayType::Single || array.shape == BinaryArrayType::SingleOffset;
        return writeSlots(array.items, singleDimension);
    }

    // Counts nulls until another item or the end is reached, then writes the run. With folding,
    // null, null, ref, null becomes ObjectNullMultiple256 with 2, the reference, ObjectNull.
    // Without folding the count stays 0, flush writes nothing and each null goes through
    // writeRecord.
    bool writeSlots(const std::vector<Value>& items, bool foldNulls) {
        std::size_t nulls = 0;
        auto flush = [&] {
            if (nulls == 1) {
                record(RecordType::ObjectNull);
            } else if (nulls >= 2 && nulls <= 255) {
                record(RecordType::ObjectNullMultiple256);
                out_.u8(static_cast<std::uint8_t>(nulls));
            } else if (nulls >= 256) {
                record(RecordType::ObjectNullMultiple);
                out_.i32(static_cast<std::int32_t>(nulls));
            }
            nulls = 0;
        };
        for (const Value& item : items) {
            if (foldNulls && std::holds_alternative<Null>(item)) {
                ++nulls;
                continue;
            }
            // The pending run must go out before the item, or the items after it would land in the
            // wrong slots.
            flush();
            if (!writeRecord(item)) return false;
        }
        // Writes a run that reaches the end of the array; without it the record would have too few
        // items.
        flush();
        return true;
    }

    const Graph& graph_;
    ByteWriter out_;
    std::string error_;
    std::int32_t counter_ = 0;
    // Empty after a library or an inline struct took a number.
    std::optional<std::int32_t> previous_;      // the key of the previous object lookup
    std::map<std::int32_t, std::int32_t> ids_;  // graph id -> stream id
    std::map<std::string, std::int32_t> libraries_;
    // Keyed by class name and library name, so classes of the same name in different libraries
    // stay apart.
    std::map<std::pair<std::string, std::string>, Metadata> metadata_;
    std::deque<std::int32_t> queue_;
    // Graph keys of the structs already written inline.
    std::set<std::int32_t> inlined_;
    int depth_ = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> write(const Graph& graph, std::string* error) {
    return Writer(graph).run(error);
}

}  // namespace platform::nrbf
