/*
 * Turns the bytes of one .NET binary serialization stream into a Graph, or into an error text.
 * Read builds a Reader whose Run checks the header and then calls ReadRecord until the end record.
 * ReadRecord picks a method by the type byte, and ReadValues and ReadElements call it again for
 * records nested in classes and arrays. A nested object joins the graph by itself, and its
 * container keeps only a Reference. Libraries and class layouts must come before the records that
 * name them, while object references may point forward, so those are checked last. Failures travel
 * as exceptions up to Read.
 */
#include "core/nrbf/reader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/nrbf/byte_reader.h"
#include "core/nrbf/format_error.h"

namespace nrbf {
namespace {

constexpr int32_t kMaxRank = 32;  // the CLR's own limit

// Accepts 1 to 16 without the gap at 4. Null (17) and String (18) are turned away because
// ReadPrimitive has no bare value to read for them.
bool IsRawPrimitive(uint8_t t) {
    return t >= 1 && t <= 16 && t != 4;
}

// The fewest bytes one raw value can take, to bound array lengths before allocating.
size_t MinSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            // Boolean, Byte and SByte take one byte, and so does the shortest Char. A Decimal is a
            // length-prefixed string, so its prefix alone takes a byte.
            return 1;
    }
}

// Arrays of these kinds carry one lower bound per dimension after their lengths. A wrong answer
// here would put the reads that follow out of step with the stream.
bool IsOffsetKind(BinaryArrayType k) {
    return k == BinaryArrayType::SingleOffset || k == BinaryArrayType::JaggedOffset ||
           k == BinaryArrayType::RectangularOffset;
}

// Holds the state of one pass over a stream. Run moves the graph out at the end, so an instance
// serves a single call.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const ReadOptions& options)
        : in_(bytes), options_(options) {}

    Graph Run();

private:
    // The place of a record decides what is allowed: the end record only at top level, null runs
    // only among array elements, and single nulls, references and typed primitives anywhere but at
    // top level.
    enum class Context { TopLevel, Member, Element };
    // What one record gave its caller: count is 1 for an ordinary value, n for a run of n nulls,
    // and 0 for the end record, the only one that sets end.
    struct Outcome {
        Value value;
        size_t count = 1;  // how many elements a null run stands for
        bool end = false;
    };

    Outcome ReadRecord(Context context, int depth);
    // Throws in every case, so the switch cases that call it need no break or return after it.
    [[noreturn]] void Misplaced(size_t at, uint8_t type, const char* where) const {
        in_.FailAt(at, std::string(RecordTypeName(type)) + " record " + where);
    }
    int32_t ReadObjectId();
    void ReadLibrary();
    Reference ReadClass(RecordType type, int depth);
    Reference ReadClassWithId(int depth);
    Reference ReadString();
    Reference ReadBinaryArray(int depth);
    Reference ReadArraySingle(RecordType type, int depth);
    void ReadValues(const ClassMetadata& metadata, std::vector<Value>& values, int depth);
    void ReadElements(ArrayObject& array, uint64_t count, int depth);
    PrimitiveType ReadPrimitiveType();
    Value ReadPrimitive(PrimitiveType type);
    TypeInfo ReadTypeInfo(uint8_t binary_type);
    void CheckLibrary(int32_t id, size_t at) const;
    void Spend(uint64_t elements, size_t at);
    void CheckReferences() const;

    // One cursor shared by all the methods, so the order of the calls is the order of the fields
    // in the stream.
    ByteReader in_;
    ReadOptions options_;
    Graph graph_;
    // Running total of what Spend has granted; it stays at or below max_elements.
    size_t elements_ = 0;
    std::unordered_set<int32_t> ids_;  // objects and libraries share one id space
    // Class layouts by the id of the object that brought them. An object read as ClassWithId
    // enters the same layout under its own id, so later records can name either one.
    std::unordered_map<int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
};

// The offsets in the errors follow from the header's layout: the type byte is at 0, the root id at
// 1, the header id at 5 and the major version at 9.
Graph Reader::Run() {
    if (in_.U8() != static_cast<uint8_t>(RecordType::SerializationHeader)) {
        in_.FailAt(0, "the stream does not start with a SerializationHeader record");
    }
    graph_.root_id = in_.I32();
    graph_.header_id = in_.I32();
    const int32_t major = in_.I32();
    const int32_t minor = in_.I32();
    if (major != 1 || minor != 0) {
        in_.FailAt(
            9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (graph_.root_id == 0) in_.FailAt(1, "the header names no root object");
    // The values of top-level records are dropped, because their objects have already been added
    // to the graph by the time ReadRecord returns.
    while (!ReadRecord(Context::TopLevel, 0).end) {
    }
    // The cursor now stands just past the end record, so bytes that trail the stream are not
    // counted.
    graph_.stream_length = in_.offset();
    CheckReferences();
    return std::move(graph_);
}

Reader::Outcome Reader::ReadRecord(Context context, int depth) {
    // A library record fills no slot, so the loop goes on to the next record. The caller still
    // gets its one outcome when libraries stand in front of the value.
    for (;;) {
        const size_t at = in_.offset();
        const uint8_t type = in_.U8();
        // Nested records use native stack, and all the recursion passes through this method, so
        // one test here bounds it. With the default of 64, a record at depth 64 is read and one at
        // depth 65 is refused.
        if (depth > options_.max_depth) {
            in_.FailAt(at, "records nested deeper than " + std::to_string(options_.max_depth));
        }
        switch (static_cast<RecordType>(type)) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::ClassWithId:
                // An object written in place comes back as a Reference to its own id, so its
                // container cannot tell it from one that was named by a MemberReference.
                return {ReadClassWithId(depth)};
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return {ReadClass(static_cast<RecordType>(type), depth)};
            case RecordType::BinaryObjectString:
                return {ReadString()};
            case RecordType::BinaryArray:
                return {ReadBinaryArray(depth)};
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return {ReadArraySingle(static_cast<RecordType>(type), depth)};
            case RecordType::MemberPrimitiveTyped: {
                if (context == Context::TopLevel) Misplaced(at, type, "outside any object");
                // The record brings its own type byte, which makes it readable in a slot whose
                // declared type does not say which primitive to expect.
                const PrimitiveType t = ReadPrimitiveType();
                return {ReadPrimitive(t)};
            }
            case RecordType::MemberReference: {
                if (context == Context::TopLevel) Misplaced(at, type, "outside any object");
                const int32_t id = in_.I32();
                // ReadObjectId refuses 0, so no object could match. Whether any other id exists is
                // left to CheckReferences, since the target may not have been read yet.
                if (id == 0) in_.FailAt(at, "reference to object id 0");
                return {Reference{id}};
            }
            case RecordType::ObjectNull:
                if (context == Context::TopLevel) Misplaced(at, type, "outside any object");
                return {Null{}};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (context != Context::Element) Misplaced(at, type, "outside an array");
                // The two forms differ only in the width of the count: one byte, so at most 255
                // nulls, or a full integer.
                const int32_t n = type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)
                                      ? in_.U8()
                                      : in_.Count("null count");
                if (n == 0) in_.FailAt(at, "null run of length 0");
                return {Null{}, static_cast<size_t>(n)};
            }
            case RecordType::MessageEnd:
                if (context != Context::TopLevel) Misplaced(at, type, "inside an object");
                return {Null{}, 0, true};
            case RecordType::SerializationHeader:
                Misplaced(at, type, "after the start of the stream");
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                Misplaced(at, type, "(remoting calls are not supported)");
        }
        // Only a byte that matches no case gets here, since each case returns, continues or
        // throws.
        in_.FailAt(at, "unknown record type " + std::to_string(type));
    }
}

// Claims the id while reading it, before the object's contents, so an object nested inside cannot
// take the id of its container. Only 0 and repeats are refused; negative ids pass.
int32_t Reader::ReadObjectId() {
    const size_t at = in_.offset();
    const int32_t id = in_.I32();
    if (id == 0) in_.FailAt(at, "object id 0");
    if (!ids_.insert(id).second) in_.FailAt(at, "duplicate object id " + std::to_string(id));
    return id;
}

void Reader::ReadLibrary() {
    const int32_t id = ReadObjectId();
    graph_.libraries[id] = in_.LengthPrefixedString();
}

// Looks among the libraries read so far, so a library record has to precede the first class or
// type that names it.
void Reader::CheckLibrary(int32_t id, size_t at) const {
    if (graph_.libraries.count(id) == 0) {
        in_.FailAt(at, "library id " + std::to_string(id) + " was never defined");
    }
}

void Reader::Spend(uint64_t elements, size_t at) {
    // Written as a subtraction so that a huge count cannot wrap a sum; elements_ never exceeds the
    // limit, so the difference cannot wrap either. With a limit of 100 and 90 spent, 10 more pass
    // and 11 are refused.
    if (elements > options_.max_elements - elements_) {
        in_.FailAt(at, "more than " + std::to_string(options_.max_elements) +
                           " members and array elements in one stream");
    }
    elements_ += static_cast<size_t>(elements);
}

// Reads a class that brings its own layout. The record type decides which parts are present:
// member types only in the two "AndTypes" forms, a library id only in the two forms that are not
// system classes.
Reference Reader::ReadClass(RecordType type, int depth) {
    const int32_t id = ReadObjectId();
    auto metadata = std::make_shared<ClassMetadata>();
    metadata->name = in_.LengthPrefixedString();
    const size_t count_at = in_.offset();
    const auto count = static_cast<size_t>(in_.Count("member count"));
    // Each name takes at least the byte of its length prefix, so a count above the bytes left
    // cannot be met. Testing it here keeps the count from driving a large reservation.
    if (count > in_.remaining()) {
        in_.FailAt(count_at, "member count " + std::to_string(count) + " exceeds the " +
                                 std::to_string(in_.remaining()) + " bytes left");
    }
    Spend(count, count_at);
    metadata->member_names.reserve(count);
    for (size_t i = 0; i < count; ++i) metadata->member_names.push_back(in_.LengthPrefixedString());

    metadata->has_types = type == RecordType::SystemClassWithMembersAndTypes ||
                          type == RecordType::ClassWithMembersAndTypes;
    if (metadata->has_types) {
        if (count > in_.remaining()) in_.Fail("member types run past the end");
        std::vector<uint8_t> binary_types(count);
        // The type bytes of all members stand together, and their details follow in the same
        // order, hence two passes. An Int32 member followed by a String member is stored as 0, 1,
        // 8, where the 8 (Int32) belongs to the first.
        for (auto& b : binary_types) {
            b = in_.U8();
            if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                in_.FailAt(in_.offset() - 1, "bad binary type " + std::to_string(b));
            }
        }
        metadata->member_types.reserve(count);
        for (const uint8_t b : binary_types) metadata->member_types.push_back(ReadTypeInfo(b));
    }
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
        const size_t at = in_.offset();
        metadata->library_id = in_.I32();
        CheckLibrary(metadata->library_id, at);
    }
    // Must come before the values are read: a member may hold, in place, another object of the
    // same class, written as a ClassWithId record that names this id.
    metadata_[id] = metadata;

    ClassObject object{metadata, {}};
    ReadValues(*metadata, object.values, depth);
    // The object is added after its values are read, so objects nested in it enter the graph
    // first.
    graph_.Add(Object{id, std::move(object)});
    return Reference{id};
}

Reference Reader::ReadClassWithId(int depth) {
    const int32_t id = ReadObjectId();
    const size_t at = in_.offset();
    const int32_t metadata_id = in_.I32();
    const auto it = metadata_.find(metadata_id);
    if (it == metadata_.end()) {
        in_.FailAt(at, "ClassWithId refers to unknown class " + std::to_string(metadata_id));
    }
    // Copied out of the map before the map changes. The insertion below, and those made while
    // nested values are read, can rehash it and invalidate the iterator.
    const auto metadata = it->second;
    // Charged again for each object, because a ClassWithId record is a few bytes long however many
    // members its class has.
    Spend(metadata->member_names.size(), at);
    metadata_[id] = metadata;
    ClassObject object{metadata, {}};
    ReadValues(*metadata, object.values, depth);
    graph_.Add(Object{id, std::move(object)});
    return Reference{id};
}

void Reader::ReadValues(const ClassMetadata& metadata, std::vector<Value>& values, int depth) {
    values.reserve(metadata.member_names.size());
    for (size_t i = 0; i < metadata.member_names.size(); ++i) {
        // A member declared as a primitive is stored as a bare value with no record type byte.
        // Other members, and all members of a class without types, are whole records.
        if (metadata.has_types && metadata.member_types[i].type == BinaryType::Primitive) {
            values.push_back(ReadPrimitive(metadata.member_types[i].primitive));
        } else {
            // The Member context refuses null runs and the end record, so the outcome stands for
            // exactly one value and its count can be ignored. This keeps values parallel to
            // member_names.
            values.push_back(ReadRecord(Context::Member, depth + 1).value);
        }
    }
}

Reference Reader::ReadString() {
    const int32_t id = ReadObjectId();
    graph_.Add(Object{id, StringObject{in_.LengthPrefixedString()}});
    return Reference{id};
}

Reference Reader::ReadBinaryArray(int depth) {
    const int32_t id = ReadObjectId();
    ArrayObject array;
    const size_t kind_at = in_.offset();
    const uint8_t kind = in_.U8();
    // Tested before the cast, so that later code meets only the named kinds.
    if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
        in_.FailAt(kind_at, "bad array kind " + std::to_string(kind));
    }
    array.kind = static_cast<BinaryArrayType>(kind);
    const size_t rank_at = in_.offset();
    const int32_t rank = in_.Count("array rank");
    const bool one_dimension = array.kind != BinaryArrayType::Rectangular &&
                               array.kind != BinaryArrayType::RectangularOffset;
    // The rectangular kinds accept any rank from 1 to kMaxRank; the single and jagged kinds must
    // have rank 1.
    if (rank < 1 || rank > kMaxRank || (one_dimension && rank != 1)) {
        in_.FailAt(rank_at, "bad rank " + std::to_string(rank) + " for this array kind");
    }
    uint64_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
        array.lengths.push_back(in_.Count("array length"));
        // Lengths of 3 and 4 give 12 elements. A length of 0 makes the total 0, and then no
        // element is read.
        total *= static_cast<uint64_t>(array.lengths.back());
        // Checked per dimension so the product cannot wrap.
        if (total > options_.max_elements) {
            in_.FailAt(rank_at,
                       "array of more than " + std::to_string(options_.max_elements) + " elements");
        }
    }
    // Kinds that carry no bounds keep these zeros, so lower_bounds has one entry per dimension
    // either way.
    array.lower_bounds.assign(static_cast<size_t>(rank), 0);
    if (IsOffsetKind(array.kind)) {
        for (int32_t i = 0; i < rank; ++i) {
            const size_t at = in_.offset();
            const int32_t bound = in_.I32();
            // The highest index, bound + length - 1, must fit in an int32. A bound of 2147483647
            // passes with length 1 and fails with length 2. The sum is made in 64 bits so that it
            // cannot overflow itself.
            if (int64_t{bound} + array.lengths[i] >
                int64_t{std::numeric_limits<int32_t>::max()} + 1) {
                in_.FailAt(at, "array bounds overflow");
            }
            array.lower_bounds[i] = bound;
        }
    }
    const size_t type_at = in_.offset();
    const uint8_t element_type = in_.U8();
    if (element_type > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        in_.FailAt(type_at, "bad binary type " + std::to_string(element_type));
    }
    array.element_type = ReadTypeInfo(element_type);
    // The elements of all dimensions are read as one flat run of total values; lengths keeps the
    // shape.
    ReadElements(array, total, depth);
    graph_.Add(Object{id, std::move(array)});
    return Reference{id};
}

// The compact form for arrays of rank 1 with lower bound 0. The record type itself gives the
// element type, and only the primitive form adds a byte to say which primitive.
Reference Reader::ReadArraySingle(RecordType type, int depth) {
    const int32_t id = ReadObjectId();
    ArrayObject array;
    const int32_t length = in_.Count("array length");
    array.lengths = {length};
    array.lower_bounds = {0};
    if (type == RecordType::ArraySinglePrimitive) {
        array.element_type.type = BinaryType::Primitive;
        array.element_type.primitive = ReadPrimitiveType();
    } else {
        array.element_type.type =
            type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    ReadElements(array, static_cast<uint64_t>(length), depth);
    graph_.Add(Object{id, std::move(array)});
    return Reference{id};
}

void Reader::ReadElements(ArrayObject& array, uint64_t count, int depth) {
    const size_t at = in_.offset();
    // Charged before anything is reserved, so a count over the budget never reaches the allocator.
    Spend(count, at);
    const auto n = static_cast<size_t>(count);
    if (array.element_type.type == BinaryType::Primitive) {
        const size_t size = MinSize(array.element_type.primitive);
        // Dividing avoids a product that could overflow. With 20 bytes left, at most 20 / 8 = 2
        // Int64 elements can fit.
        if (n > in_.remaining() / size) {
            in_.FailAt(at, std::to_string(n) + " array elements cannot fit in the " +
                               std::to_string(in_.remaining()) + " bytes left");
        }
        array.elements.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            array.elements.push_back(ReadPrimitive(array.element_type.primitive));
        }
        return;
    }
    // A null run packs many elements in a few bytes, so the remaining size bounds only the
    // first reservation; the element budget above bounds the rest.
    array.elements.reserve(std::min(n, in_.remaining()));
    while (array.elements.size() < n) {
        const size_t record_at = in_.offset();
        Outcome outcome = ReadRecord(Context::Element, depth + 1);
        // With 10 elements wanted and 7 read, a run of 3 completes the array and a run of 4 is
        // refused. The loop condition keeps the subtraction from wrapping.
        if (outcome.count > n - array.elements.size()) {
            in_.FailAt(record_at, "null run of " + std::to_string(outcome.count) +
                                      " overruns the array's " + std::to_string(n) + " elements");
        }
        if (outcome.count == 1) {
            array.elements.push_back(std::move(outcome.value));
        } else {
            array.elements.insert(array.elements.end(), outcome.count, Null{});
        }
    }
}

PrimitiveType Reader::ReadPrimitiveType() {
    const uint8_t t = in_.U8();
    if (!IsRawPrimitive(t)) {
        // The byte has already been consumed, so its own position is one back.
        in_.FailAt(in_.offset() - 1, "bad primitive type " + std::to_string(t));
    }
    return static_cast<PrimitiveType>(t);
}

// Reads a bare value whose type is already known. The C++ type of each returned expression selects
// the alternative of Value, so the widths and signs here must match the stream's type exactly.
Value Reader::ReadPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return in_.U8() != 0;
        case PrimitiveType::Byte:
            return in_.U8();
        case PrimitiveType::SByte:
            return in_.I8();
        case PrimitiveType::Char:
            return Char{in_.Utf8Char()};
        case PrimitiveType::Decimal:
            return Decimal{in_.LengthPrefixedString()};
        case PrimitiveType::Double:
            return in_.F64();
        case PrimitiveType::Single:
            return in_.F32();
        case PrimitiveType::Int16:
            return in_.I16();
        case PrimitiveType::UInt16:
            return in_.U16();
        case PrimitiveType::Int32:
            return in_.I32();
        case PrimitiveType::UInt32:
            return in_.U32();
        case PrimitiveType::Int64:
            return in_.I64();
        case PrimitiveType::UInt64:
            return in_.U64();
        case PrimitiveType::TimeSpan:
            return TimeSpan{in_.I64()};
        case PrimitiveType::DateTime: {
            const size_t at = in_.offset();
            const DateTime value{in_.U64()};
            // The 62 tick bits can hold about 4.6e18, which is more than kMaxTicks, so a
            // well-formed field can still lie past the year 9999. The kind bits are masked out
            // before the comparison.
            if (value.Ticks() > DateTime::kMaxTicks) in_.FailAt(at, "DateTime out of range");
            return value;
        }
        // ReadPrimitiveType lets neither of these through; the failure below also covers a type
        // that did not come from it.
        case PrimitiveType::Null:
        case PrimitiveType::String:
            break;
    }
    in_.Fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no raw value");
}

// Reads the details that follow a binary type byte. The caller must have checked that the byte is
// at most PrimitiveArray, because it is cast here without a test.
TypeInfo Reader::ReadTypeInfo(uint8_t binary_type) {
    TypeInfo info;
    info.type = static_cast<BinaryType>(binary_type);
    switch (info.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            info.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            info.class_name = in_.LengthPrefixedString();
            break;
        // Unlike a system class, this one names its library, which must already have been read.
        case BinaryType::Class: {
            info.class_name = in_.LengthPrefixedString();
            const size_t at = in_.offset();
            info.library_id = in_.I32();
            CheckLibrary(info.library_id, at);
            break;
        }
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
    }
    return info;
}

// Runs after the last record because references may point forward. It throws FormatError directly,
// without a stream offset, since the values no longer know where they were read.
void Reader::CheckReferences() const {
    const auto check = [&](const std::vector<Value>& values) {
        for (const Value& v : values) {
            const auto* ref = std::get_if<Reference>(&v);
            if (ref && !graph_.Find(ref->id)) {
                throw FormatError("reference to object " + std::to_string(ref->id) +
                                  ", which the stream never defines");
            }
        }
    };
    for (const Object& object : graph_.Objects()) {
        if (const auto* c = object.AsClass()) check(c->values);
        if (const auto* a = object.AsArray()) check(a->elements);
    }
    if (!graph_.Root()) {
        throw FormatError("root object " + std::to_string(graph_.root_id) +
                          " is not in the stream");
    }
}

}  // namespace

// The boundary where exceptions become a Result. The graph is returned only if Run finishes, so a
// failure halfway discards all that was read.
Result<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options) {
    try {
        return Result<Graph>::Ok(Reader(bytes, options).Run());
    } catch (const FormatError& e) {
        return Result<Graph>::Fail(e.what());
    } catch (const std::bad_alloc&) {
        return Result<Graph>::Fail("out of memory while reading the stream");
    }
}

}  // namespace nrbf
