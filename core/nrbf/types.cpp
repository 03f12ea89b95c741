/*
 * Maps values and record type bytes to their tags and names. PrimitiveTypeOf goes from the
 * alternative held by a Value to the matching PrimitiveType, and RecordTypeName turns a raw type
 * byte into text, which the reader puts in its error messages. Neither keeps state or fails.
 */
#include "core/nrbf/types.h"

namespace nrbf {

// Dispatches on the alternative the variant holds, not on the number in it: an int8_t of 5 gives
// SByte and an int32_t of 5 gives Int32. The overloads match the alternatives exactly, so no
// arithmetic value is converted on the way. A new alternative in Value needs its own overload
// here.
PrimitiveType PrimitiveTypeOf(const Value& value) {
    struct Visitor {
        PrimitiveType operator()(const Null&) const { return PrimitiveType::Null; }
        // A reference does not know what it points at, so even one that leads to a string object
        // gives Null; PrimitiveType::String is never returned.
        PrimitiveType operator()(const Reference&) const { return PrimitiveType::Null; }
        PrimitiveType operator()(bool) const { return PrimitiveType::Boolean; }
        PrimitiveType operator()(uint8_t) const { return PrimitiveType::Byte; }
        PrimitiveType operator()(int8_t) const { return PrimitiveType::SByte; }
        PrimitiveType operator()(int16_t) const { return PrimitiveType::Int16; }
        PrimitiveType operator()(uint16_t) const { return PrimitiveType::UInt16; }
        PrimitiveType operator()(int32_t) const { return PrimitiveType::Int32; }
        PrimitiveType operator()(uint32_t) const { return PrimitiveType::UInt32; }
        PrimitiveType operator()(int64_t) const { return PrimitiveType::Int64; }
        PrimitiveType operator()(uint64_t) const { return PrimitiveType::UInt64; }
        PrimitiveType operator()(float) const { return PrimitiveType::Single; }
        PrimitiveType operator()(double) const { return PrimitiveType::Double; }
        PrimitiveType operator()(const Char&) const { return PrimitiveType::Char; }
        PrimitiveType operator()(const Decimal&) const { return PrimitiveType::Decimal; }
        PrimitiveType operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
        PrimitiveType operator()(const DateTime&) const { return PrimitiveType::DateTime; }
    };
    return std::visit(Visitor{}, value);
}

// Takes the raw byte rather than the enum so that a caller can pass what it read without checking
// it first. The results are string literals, so the pointer stays valid and must not be freed.
const char* RecordTypeName(uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::SerializationHeader:
            return "SerializationHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    // Bytes outside the enum, such as 18, end up here. The switch has no default, which lets
    // compilers warn when a new enumerator lacks a name.
    return "unknown";
}

}  // namespace nrbf
