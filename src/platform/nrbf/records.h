#pragma once
// The enumerations of MS-NRBF (the .NET Remoting Binary Format), with the numbers the format
// gives them, and a few facts about them that both the reader and the writer need.

#include <cstddef>
#include <cstdint>

namespace platform::nrbf {

// RecordTypeEnumeration: the first byte of every record.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// BinaryTypeEnumeration: the kind of a member or of an array's items.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration. None (0) is not in the format: it marks "no primitive type".
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryArrayTypeEnumeration: the shape of a BinaryArray.
enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// False for bytes that name no record type of the format.
bool isKnown(RecordType type);

const char* nameOf(RecordType type);
const char* nameOf(PrimitiveType type);

// True for the primitive types that carry a value written raw (all but None, Null and String).
bool holdsValue(PrimitiveType type);

// The fewest bytes a raw value of the type takes (Char and Decimal vary in length).
std::size_t minSize(PrimitiveType type);

// Offset shapes carry a lower bound per dimension.
inline bool hasLowerBounds(BinaryArrayType shape) {
    return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
           shape == BinaryArrayType::RectangularOffset;
}

}  // namespace platform::nrbf
