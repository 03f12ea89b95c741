#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace nrbf {

// Record type bytes as they appear on the wire.
enum class RecordType : uint8_t {
    SerializationHeader = 0,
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

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// 4 is unused by the format; Null and String never carry a raw value.
enum class PrimitiveType : uint8_t {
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

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// The declared type of a member or of an array's elements. Only the fields that the
// binary type needs are meaningful: `primitive` for Primitive and PrimitiveArray,
// `class_name` for SystemClass and Class, `library_id` for Class.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string class_name;
    int32_t library_id = 0;

    bool operator==(const TypeInfo&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

// Points at an object of the graph by its id; the target may come later in the stream.
struct Reference {
    int32_t id = 0;
    bool operator==(const Reference&) const = default;
};

// A UTF-16 code unit as the stream carries it: one UTF-8 sequence.
struct Char {
    std::string utf8;
    bool operator==(const Char&) const = default;
};

// System.Decimal travels as its invariant-culture text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

struct TimeSpan {
    int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// The raw 64-bit form: 62 bits of ticks since 0001-01-01, the kind in the top two bits.
struct DateTime {
    uint64_t raw = 0;

    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31T23:59:59.9999999

    int64_t Ticks() const { return static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull); }
    // Kind 3 is the "local, ambiguous daylight hour" flavour of Local.
    DateTimeKind Kind() const {
        const auto k = static_cast<uint8_t>(raw >> 62);
        return k == 0   ? DateTimeKind::Unspecified
               : k == 1 ? DateTimeKind::Utc
                        : DateTimeKind::Local;
    }
    bool operator==(const DateTime&) const = default;
};

// One member value or array element: null, a reference to an object, or a primitive.
using Value =
    std::variant<Null, Reference, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t,
                 int64_t, uint64_t, float, double, Char, Decimal, TimeSpan, DateTime>;

// The primitive type a value holds, or Null for Null and Reference.
PrimitiveType PrimitiveTypeOf(const Value& value);

const char* RecordTypeName(uint8_t type);

}  // namespace nrbf
