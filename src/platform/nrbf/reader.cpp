// Reader design. One forward pass over the stream, one record at a time, by recursive descent:
// the top level holds the header, libraries, object records and MessageEnd; a member or array
// slot is read where it stands, raw when its declared type is primitive, otherwise as a record
// (null, null run, reference, string, boxed primitive, or a whole object record nested inline,
// which is how structs come). Every object record is stored in Graph::objects under its stream
// id and values point at objects by id, so references forward and backward need no fix-up;
// after MessageEnd one pass checks that each of them names an object. Class metadata is shared
// by the class record and the ClassWithId records that point back to it. Every count is checked
// against what is left of the input before anything is allocated for it; slots filled by null
// runs, the one way to describe more slots than bytes, come out of a budget of
// (input length + 2^20) slots for the whole stream. Nesting is limited to maxNesting levels.

#include "platform/nrbf/reader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/nrbf/byte_io.h"
#include "platform/quoted.h"

namespace platform::nrbf {

namespace {

// Bounds depth_, and with it the recursion from readValue through readObject and readMembers or
// readSlots back to readValue, so that input cannot use up the call stack. An object at the top
// level is not counted, so 64 levels may nest inside it.
constexpr int maxNesting = 64;
// The slots granted on top of one per input byte. A null run takes at most 5 bytes yet can stand
// for millions of slots, so a sparse array may rightly be longer than its bytes.
constexpr std::size_t nullSlotAllowance = std::size_t{1} << 20;

std::string hex(std::size_t offset) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%zx", offset);
    return text;
}

// The records that carry an object id and end up in the graph. readStream and readValue ask this
// before they call readObject, so the list must match the cases of the switch there.
bool isObjectRecord(RecordType type) {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
}

// Holds the state of one parse. Its methods return false on failure with the reason in error_, and
// callers hand that false straight up. libraries_ and metadata_ fill as records go by, so a record
// can use only a library or class description that was read before it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : in_(bytes), slotBudget_(bytes.size() + nullSlotAllowance) {}

    std::optional<Graph> run(std::string* error) {
        const bool ok = readStream();
        if (error) *error = ok ? std::string() : error_;
        if (!ok) return std::nullopt;
        // A member is not moved by a plain return, so without std::move the whole graph would be
        // copied. It leaves graph_ emptied, so run() works once per Reader.
        return std::move(graph_);
    }

private:
    // --- errors and scalars -------------------------------------------------------------------

    bool fail(const std::string& message) {
        // The first message is kept, since it comes from the place nearest the fault.
        if (error_.empty()) error_ = message;
        return false;
    }
    // offset is where the record's type byte stands, which may be far before the point where
    // reading stopped.
    bool failAt(std::size_t offset, const std::string& message) {
        return fail(message + " (record at offset " + hex(offset) + ")");
    }
    // A getter of in_ failed: say what was being read and where.
    bool broken(const char* what) {
        // A failed getter leaves the position at the start of the item, so this offset is that of
        // the unreadable value and not of the end of the input.
        return fail(std::string(in_.failure()) + " at offset " + hex(in_.position()) + " while reading " +
                    what);
    }

    bool get(std::uint8_t& v, const char* what) { return in_.u8(v) || broken(what); }
    bool get(std::int32_t& v, const char* what) { return in_.i32(v) || broken(what); }
    bool get(std::string& v, const char* what) { return in_.lengthPrefixed(v) || broken(what); }

    // Words the refusal of a type byte in one of three ways: a method record, which is not
    // supported anywhere; a byte that is no record type; or a known record in the wrong place,
    // which `where` describes.
    bool unexpected(std::uint8_t type, std::size_t offset, const char* where) {
        const auto record = static_cast<RecordType>(type);
        if (record == RecordType::MethodCall || record == RecordType::MethodReturn) {
            return failAt(offset, std::string("unsupported ") + nameOf(record) + " record");
        }
        if (!isKnown(record)) {
            char text[48];
            std::snprintf(text, sizeof text, "unknown record type 0x%02x", type);
            return failAt(offset, text);
        }
        return failAt(offset, std::string("unexpected ") + nameOf(record) + " record " + where);
    }

    // --- stream -------------------------------------------------------------------------------

    bool readStream() {
        std::uint8_t type;
        if (!get(type, "the first record type")) return false;
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return fail("not an NRBF stream: it does not start with a SerializationHeader record");
        }
        // The header id is read to step over its four bytes and is not used afterwards.
        std::int32_t root, header, major, minor;
        if (!get(root, "the header's root id") || !get(header, "the header's header id") ||
            !get(major, "the header's major version") || !get(minor, "the header's minor version")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            const std::size_t offset = in_.position();
            if (!get(type, "a record type (the stream ends without MessageEnd)")) return false;
            const auto record = static_cast<RecordType>(type);
            // Whatever follows MessageEnd is left unread. The root id has waited since the header,
            // because its object could not be looked up before all were stored.
            if (record == RecordType::MessageEnd) return resolve(root);
            if (record == RecordType::BinaryLibrary) {
                if (!readLibrary(offset)) return false;
            } else if (isObjectRecord(record)) {
                // Nobody needs the Ref of a top-level object, as others reach it by its id. The
                // false marks it as not nested, which a ClassObject remembers.
                Ref ignored;
                if (!readObject(record, offset, false, ignored)) return false;
            } else {
                return unexpected(type, offset, "at the top level");
            }
        }
    }

    // Checks that every reference names an object, and sets the root.
    bool resolve(std::int32_t root) {
        for (const auto& [id, object] : graph_.objects) {
            const std::vector<Value>* values = nullptr;
            if (const auto* c = std::get_if<ClassObject>(&object)) values = &c->values;
            if (const auto* a = std::get_if<ArrayObject>(&object)) values = &a->items;
            // Strings hold no values, so the pointer stays null for them and there is nothing to
            // check.
            if (!values) continue;
            for (const Value& value : *values) {
                const Ref* ref = std::get_if<Ref>(&value);
                // Nested objects count as targets too, because store() puts them in the same map
                // as the top-level ones.
                if (ref && graph_.objects.count(ref->id) == 0) {
                    return fail("object " + std::to_string(id) + " refers to missing object id " +
                                std::to_string(ref->id));
                }
            }
        }
        if (graph_.objects.count(root) == 0) {
            return fail("the root object id " + std::to_string(root) + " names no object");
        }
        graph_.root = Ref{root};
        return true;
    }

    // Reads an id and a name. Library records come both at the top level and in front of nested
    // records, and both go into one table, so a repeated id is refused wherever it stands.
    bool readLibrary(std::size_t offset) {
        std::int32_t id;
        std::string name;
        if (!get(id, "a library id") || !get(name, "a library name")) return false;
        if (!libraries_.emplace(id, std::move(name)).second) {
            return failAt(offset, "duplicate library id " + std::to_string(id));
        }
        return true;
    }

    // Replaces a library id by its name, so that the finished graph does not depend on the
    // stream's numbering. `user` names the class, member or array that asked, for the message.
    bool libraryName(std::int32_t id, const std::string& user, std::string& out) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            return fail(user + " names unknown library id " + std::to_string(id));
        }
        out = it->second;
        return true;
    }

    // Runs after an object's members or slots have been read, so nested objects enter the graph
    // before the one that holds them, and a repeated id is noticed only once the second object is
    // complete. `out` is set on success alone.
    bool store(std::int32_t id, Object object, std::size_t offset, Ref& out) {
        if (!graph_.objects.try_emplace(id, std::move(object)).second) {
            return failAt(offset, "duplicate object id " + std::to_string(id));
        }
        out = Ref{id};
        return true;
    }

    // --- object records -----------------------------------------------------------------------

    bool readObject(RecordType record, std::size_t offset, bool nested, Ref& out) {
        // The caller has consumed the type byte at offset, so each case begins with the record's
        // first field.
        switch (record) {
            case RecordType::ClassWithId: {
                std::int32_t id, metadata;
                if (!get(id, "a ClassWithId object id") || !get(metadata, "a ClassWithId metadata id")) {
                    return false;
                }
                // The metadata id is the object id of an earlier class record. After a class
                // record with id 5, a ClassWithId with id 9 and metadata id 5 is read with the
                // same member names and types.
                auto it = metadata_.find(metadata);
                if (it == metadata_.end()) {
                    return failAt(offset, "ClassWithId " + std::to_string(id) +
                                              " refers to unknown metadata id " + std::to_string(metadata));
                }
                ClassObject object{it->second, {}, nested};
                // The && keeps a half-read object out of the graph, and it makes sure that the
                // members are filled in before the object is moved.
                return readMembers(object) && store(id, std::move(object), offset, out);
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return readClass(record, offset, nested, out);
            case RecordType::BinaryObjectString: {
                std::int32_t id;
                StringObject string;
                if (!get(id, "a string id") || !get(string.text, "a string")) return false;
                return store(id, std::move(string), offset, out);
            }
            case RecordType::BinaryArray: return readBinaryArray(offset, out);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return readSingleArray(record, offset, out);
            default: return unexpected(static_cast<std::uint8_t>(record), offset, "where an object belongs");
        }
    }

    bool readClass(RecordType record, std::size_t offset, bool nested, Ref& out) {
        // Two independent questions about the layout: whether member types follow the names, and
        // whether the library id is left out because the class is a system class.
        const bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                           record == RecordType::ClassWithMembersAndTypes;
        const bool system = record == RecordType::SystemClassWithMembers ||
                            record == RecordType::SystemClassWithMembersAndTypes;
        auto info = std::make_shared<ClassInfo>();
        info->hasMemberTypes = typed;
        std::int32_t id, count;
        if (!get(id, "a class object id") || !get(info->name, "a class name") ||
            !get(count, "a member count")) {
            return false;
        }
        const std::string user = "class " + quoted(info->name);
        // A member name takes at least the one byte of its length prefix, so a count above the
        // bytes left cannot be true. Checking it here stops the loop below from growing the list
        // on a false count.
        if (count < 0 || static_cast<std::size_t>(count) > in_.remaining()) {
            return failAt(offset, user + " has a bad member count " + std::to_string(count));
        }
        for (std::int32_t i = 0; i < count; ++i) {
            Member member;
            if (!get(member.name, "a member name")) return false;
            info->members.push_back(std::move(member));
        }
        if (typed) {
            // The stream holds all the type bytes first and then all the additional info, hence
            // two loops. For an Int32 member followed by a class member, both type bytes come
            // before the Int32's primitive code and the class's name; a single loop would take one
            // for the other.
            for (Member& member : info->members) {
                if (!readBinaryType(member.type)) return false;
            }
            for (Member& member : info->members) {
                if (!readAdditionalInfo(member.type, user + " member " + quoted(member.name))) {
                    return false;
                }
            }
        }
        // The library id stands after the member types, so it cannot be read together with the
        // class name.
        if (!system) {
            std::int32_t library;
            if (!get(library, "a class's library id") || !libraryName(library, user, info->library)) {
                return false;
            }
        }
        // This has to come before readMembers, because a nested member may be a ClassWithId that
        // points back to this very record. In a chain of nodes nested inside one another, the
        // second node would otherwise name unknown metadata.
        if (!metadata_.emplace(id, info).second) {
            return failAt(offset, "duplicate object id " + std::to_string(id));
        }
        ClassObject object{std::move(info), {}, nested};
        return readMembers(object) && store(id, std::move(object), offset, out);
    }

    bool readBinaryType(TypeInfo& type) {
        std::uint8_t value;
        if (!get(value, "a binary type")) return false;
        if (value > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            // The byte is already consumed, so it stands one before the position.
            return fail("bad binary type " + std::to_string(value) + " at offset " + hex(in_.position() - 1));
        }
        type.type = static_cast<BinaryType>(value);
        return true;
    }

    bool readPrimitiveType(PrimitiveType& type) {
        std::uint8_t value;
        if (!get(value, "a primitive type")) return false;
        type = static_cast<PrimitiveType>(value);
        // The cast lets any byte through, so this check stands between the input and the two users
        // of the type: readPrimitive, and readSlots, which divides by its minSize.
        if (!holdsValue(type)) {
            return fail("bad primitive type " + std::to_string(value) + " at offset " +
                        hex(in_.position() - 1));
        }
        return true;
    }

    // What follows depends on the type byte: a primitive code, a class name, or a class name and
    // library id. The other types have nothing here, and reading on for them would swallow the
    // next field.
    bool readAdditionalInfo(TypeInfo& type, const std::string& user) {
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return readPrimitiveType(type.primitive);
            case BinaryType::SystemClass: return get(type.className, "a system class name");
            case BinaryType::Class: {
                std::int32_t library;
                return get(type.className, "a class name") && get(library, "a class's library id") &&
                       libraryName(library, user, type.library);
            }
            default: return true;
        }
    }

    // Values are appended in the order of info.members, so value i belongs to member i.
    bool readMembers(ClassObject& object) {
        const ClassInfo& info = *object.info;
        // A ClassWithId is nine bytes long but may share a class with thousands of members, so the
        // member count alone would let short records reserve a lot of memory. A value takes at
        // least one byte, which makes the bytes left a fair limit.
        object.values.reserve(std::min(info.members.size(), in_.remaining()));
        for (const Member& member : info.members) {
            Value value;
            // A class record without member types does not say which members are raw, so all of
            // them are read as records. The nullptr refuses null runs, since a run may not spread
            // over several members.
            const bool ok = info.hasMemberTypes && member.type.type == BinaryType::Primitive
                                ? readPrimitive(member.type.primitive, value)
                                : readValue(value, nullptr);
            if (!ok) return false;
            object.values.push_back(std::move(value));
        }
        return true;
    }

    bool readBinaryArray(std::size_t offset, Ref& out) {
        ArrayObject array;
        array.kind = ArrayKind::Binary;
        std::int32_t id, rank;
        std::uint8_t shape;
        if (!get(id, "an array id") || !get(shape, "an array shape") || !get(rank, "an array rank")) {
            return false;
        }
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            return failAt(offset, "bad BinaryArray shape " + std::to_string(shape));
        }
        array.shape = static_cast<BinaryArrayType>(shape);
        // Each dimension needs a four-byte length, so 10 bytes left allow a rank of 2 at most.
        if (rank < 1 || static_cast<std::size_t>(rank) > in_.remaining() / 4) {
            return failAt(offset, "bad BinaryArray rank " + std::to_string(rank));
        }
        std::uint64_t count = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length;
            if (!get(length, "an array length")) return false;
            if (length < 0) return failAt(offset, "negative array length " + std::to_string(length));
            // Both factors are below 2^31, so the product fits in 64 bits. Testing after each step
            // keeps that true for the next one, where a single test at the end could see a wrapped
            // value. Lengths 3 and 4 give 12 slots, held as one flat list.
            count *= static_cast<std::uint64_t>(length);
            if (count > static_cast<std::uint64_t>(INT32_MAX)) {
                return failAt(offset, "array of more than 2^31 - 1 slots");
            }
            array.lengths.push_back(length);
        }
        // The lower bounds form a block of their own after all the lengths, so they need a second
        // loop.
        if (hasLowerBounds(array.shape)) {
            for (std::int32_t i = 0; i < rank; ++i) {
                std::int32_t bound;
                if (!get(bound, "an array lower bound")) return false;
                array.lowerBounds.push_back(bound);
            }
        }
        if (!readBinaryType(array.item) || !readAdditionalInfo(array.item, "array " + std::to_string(id))) {
            return false;
        }
        return readSlots(array, static_cast<std::size_t>(count), offset) &&
               store(id, std::move(array), offset, out);
    }

    bool readSingleArray(RecordType record, std::size_t offset, Ref& out) {
        ArrayObject array;
        std::int32_t id, length;
        if (!get(id, "an array id") || !get(length, "an array length")) return false;
        if (length < 0) return failAt(offset, "negative array length " + std::to_string(length));
        // These records carry neither rank nor bounds, and just the primitive one names its item
        // type. Filling in lengths and item here lets readSlots treat them as it treats a
        // BinaryArray.
        array.lengths = {length};
        if (record == RecordType::ArraySinglePrimitive) {
            array.kind = ArrayKind::SinglePrimitive;
            array.item.type = BinaryType::Primitive;
            if (!readPrimitiveType(array.item.primitive)) return false;
        } else if (record == RecordType::ArraySingleObject) {
            array.kind = ArrayKind::SingleObject;
            array.item = TypeInfo::object();
        } else {
            array.kind = ArrayKind::SingleString;
            array.item = TypeInfo::string();
        }
        return readSlots(array, static_cast<std::size_t>(length), offset) &&
               store(id, std::move(array), offset, out);
    }

    // Fills items to exactly count slots or fails. Primitive items stand raw, one after another;
    // others are records, of which a single null run may fill many slots.
    bool readSlots(ArrayObject& array, std::size_t count, std::size_t offset) {
        std::vector<Value>& items = array.items;
        if (array.item.type == BinaryType::Primitive) {
            // minSize is the fewest bytes one value takes. Dividing the bytes left, rather than
            // multiplying count, cannot overflow: for a four-byte type and 10 bytes left, a count
            // of 3 is refused because 10 / 4 is 2.
            const std::size_t size = minSize(array.item.primitive);
            if (count > in_.remaining() / size) {
                return failAt(offset, "array of " + std::to_string(count) + " " +
                                          nameOf(array.item.primitive) + " runs past the end of the stream");
            }
            // The full count can be reserved, as it was just measured against the input.
            items.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                Value value;
                if (!readPrimitive(array.item.primitive, value)) return false;
                items.push_back(std::move(value));
            }
            return true;
        }
        // An array is charged its whole length, nulls or not, and gets nothing back, so many short
        // arrays cannot add up to more than one long one could. A stream of 1000 bytes starts with
        // 1049576 slots; an array of 1000000 leaves 49576.
        if (count > slotBudget_) {
            return failAt(offset,
                          "array length " + std::to_string(count) + " is more than the stream can hold");
        }
        slotBudget_ -= count;
        // Without null runs every slot costs a byte or more, so this is room enough; a run that
        // needs more makes the vector grow when it is inserted.
        items.reserve(std::min(count, in_.remaining()));
        while (items.size() < count) {
            Value value;
            // Starts at 0 on every turn, because readValue writes it for a null run and leaves it
            // alone otherwise. A count kept from the turn before would insert those nulls again.
            std::int64_t nulls = 0;
            if (!readValue(value, &nulls)) return false;
            if (nulls > 0) {
                const std::size_t left = count - items.size();
                // A run must end inside its array. With 5 slots and 3 filled, a run of 2 completes
                // the array and a run of 3 is refused.
                if (static_cast<std::uint64_t>(nulls) > left) {
                    return failAt(offset, "a run of " + std::to_string(nulls) +
                                              " nulls passes the end of the array (" + std::to_string(left) +
                                              " slots left)");
                }
                items.insert(items.end(), static_cast<std::size_t>(nulls), Null{});
            } else {
                items.push_back(std::move(value));
            }
        }
        return true;
    }

    // --- values -------------------------------------------------------------------------------

    // A value written as a record. Null runs are allowed when nulls is not null: *nulls is then
    // set to the run's length (and left 0 for anything else).
    bool readValue(Value& out, std::int64_t* nulls) {
        // Goes round again only after a library record, which is no value itself; the slot's own
        // record follows it.
        for (;;) {
            const std::size_t offset = in_.position();
            std::uint8_t type;
            if (!get(type, "a value's record type")) return false;
            const auto record = static_cast<RecordType>(type);
            switch (record) {
                case RecordType::BinaryLibrary:  // may precede a nested record that needs it
                    if (!readLibrary(offset)) return false;
                    continue;
                case RecordType::ObjectNull: out = Null{}; return true;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!nulls) return failAt(offset, "null run outside an array");
                    std::int32_t count;
                    if (record == RecordType::ObjectNullMultiple256) {
                        std::uint8_t small;
                        if (!get(small, "a null count")) return false;
                        count = small;
                    } else if (!get(count, "a null count")) {
                        return false;
                    }
                    // Zero is refused because readSlots takes it to mean that an ordinary value
                    // was read. It also catches the negative counts that the four-byte form can
                    // hold.
                    if (count < 1) return failAt(offset, "bad null count " + std::to_string(count));
                    *nulls = count;
                    out = Null{};
                    return true;
                }
                case RecordType::MemberReference: {
                    std::int32_t id;
                    if (!get(id, "a referenced id")) return false;
                    out = Ref{id};
                    return true;
                }
                // A boxed primitive brings its own type code, as the slot's declared type does not
                // tell it.
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType primitive;
                    return readPrimitiveType(primitive) && readPrimitive(primitive, out);
                }
                default: break;
            }
            if (!isObjectRecord(record)) {
                return unexpected(type, offset, "in a member or array slot");
            }
            if (depth_ >= maxNesting) return failAt(offset, "records nested too deeply");
            ++depth_;
            Ref ref;
            // The nested object is stored under its own id and the slot receives a Ref, just as
            // for a MemberReference. For a class object, the true passed here is what still tells
            // the two apart.
            const bool ok = readObject(record, offset, true, ref);
            --depth_;
            out = ref;
            return ok;
        }
    }

    // Reads through a pointer to one of ByteReader's getters. T must be the exact type that getter
    // fills, since it also picks the alternative stored in Value: a UInt16 stays a uint16_t and is
    // not widened.
    template <class T, class Get>
    bool take(Value& out, Get get, const char* what) {
        T v;
        if (!(in_.*get)(v)) return broken(what);
        out = v;
        return true;
    }

    bool readPrimitive(PrimitiveType type, Value& out) {
        switch (type) {
            case PrimitiveType::Boolean: {
                std::uint8_t v;
                if (!get(v, "a Boolean")) return false;
                // Any byte but 0 counts as true. take<std::uint8_t> would not do here, as the
                // value would then be stored as a Byte.
                out = v != 0;
                return true;
            }
            case PrimitiveType::Byte: return take<std::uint8_t>(out, &ByteReader::u8, "a Byte");
            case PrimitiveType::SByte: return take<std::int8_t>(out, &ByteReader::i8, "an SByte");
            case PrimitiveType::Int16: return take<std::int16_t>(out, &ByteReader::i16, "an Int16");
            case PrimitiveType::UInt16: return take<std::uint16_t>(out, &ByteReader::u16, "a UInt16");
            case PrimitiveType::Int32: return take<std::int32_t>(out, &ByteReader::i32, "an Int32");
            case PrimitiveType::UInt32: return take<std::uint32_t>(out, &ByteReader::u32, "a UInt32");
            case PrimitiveType::Int64: return take<std::int64_t>(out, &ByteReader::i64, "an Int64");
            case PrimitiveType::UInt64: return take<std::uint64_t>(out, &ByteReader::u64, "a UInt64");
            case PrimitiveType::Single: return take<float>(out, &ByteReader::f32, "a Single");
            case PrimitiveType::Double: return take<double>(out, &ByteReader::f64, "a Double");
            // TimeSpan and DateTime are wrapped in types of their own, so that they remain
            // distinct from Int64 and UInt64. Their 64 bits are kept as read, without being
            // interpreted.
            case PrimitiveType::TimeSpan: {
                std::int64_t v;
                if (!in_.i64(v)) return broken("a TimeSpan");
                out = TimeSpan{v};
                return true;
            }
            case PrimitiveType::DateTime: {
                std::uint64_t v;
                if (!in_.u64(v)) return broken("a DateTime");
                out = DateTime{v};
                return true;
            }
            // Stands in the stream as length-prefixed text and is kept as that text, so no digit
            // is lost to a conversion.
            case PrimitiveType::Decimal: {
                Decimal v;
                if (!get(v.text, "a Decimal")) return false;
                out = std::move(v);
                return true;
            }
            case PrimitiveType::Char: return readChar(out);
            default: return fail(std::string("primitive type ") + nameOf(type) + " has no value");
        }
    }

    bool readChar(Value& out) {
        std::uint8_t lead;
        if (!get(lead, "a Char")) return false;
        // A Char has no length in front of it, so its first byte tells: 0xC3 masked with 0xE0 is
        // 0xC0, which means two bytes, as in 0xC3 0xA9. Bytes 0x80 to 0xBF and 0xF8 to 0xFF match
        // no pattern and give 0.
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        if (length == 0) return fail("bad UTF-8 in a Char at offset " + hex(in_.position() - 1));
        Char c{std::string(1, static_cast<char>(lead))};
        for (int i = 1; i < length; ++i) {
            std::uint8_t next;
            if (!get(next, "a Char")) return false;
            // A following byte has the form 10xxxxxx. Another form means that the sequence broke
            // off, and taking the byte would eat into the next field.
            if ((next & 0xC0) != 0x80) {
                return fail("bad UTF-8 in a Char at offset " + hex(in_.position() - 1));
            }
            c.utf8.push_back(static_cast<char>(next));
        }
        out = std::move(c);
        return true;
    }

    ByteReader in_;
    Graph graph_;
    std::string error_;
    std::map<std::int32_t, std::string> libraries_;
    // Keyed by the object id of the class record. The pointers are shared, so objects of one class
    // hold the same ClassInfo.
    std::map<std::int32_t, ClassInfoPtr> metadata_;
    // Slots still to be given to arrays whose items are records; readSlots lowers it and nothing
    // raises it.
    std::size_t slotBudget_;
    // How many object records are open inside slots at this moment; readValue alone changes it.
    int depth_ = 0;
};

}  // namespace

std::optional<Graph> read(std::span<const std::uint8_t> bytes, std::string* error) {
    // A new Reader for each call keeps the ids, slot budget and error of one stream away from the
    // next.
    return Reader(bytes).run(error);
}

}  // namespace platform::nrbf
