/*
 * Turns an object graph into one byte stream, driven by a queue of graph ids. Run writes the
 * header, then takes ids off the queue; WriteObject passes each to WriteClass or WriteArray, and
 * their non-primitive values go through WriteRecordValue, which numbers and queues any object it
 * meets for the first time. Objects, libraries and strings share one counter, and the maps
 * remember which number each has received. Inconsistencies throw FormatError from any depth, and
 * Write turns that into a failed Result.
 */
#include "core/nrbf/writer.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "core/nrbf/byte_writer.h"
#include "core/nrbf/format_error.h"

namespace nrbf {
namespace {

// State for a single stream. It keeps a reference to the graph, so the graph must outlive it, and
// Run moves the buffer out, so an instance serves once.
class Writer {
public:
    explicit Writer(const Graph& graph) : graph_(graph) {}

    std::vector<uint8_t> Run();

private:
    int32_t Assign(int32_t graph_id);
    int32_t Library(int32_t graph_library_id);
    void WriteObject(const Object& object);
    void WriteClass(int32_t id, const ClassObject& object);
    void WriteArray(int32_t id, const ArrayObject& array);
    void WriteTypeInfo(const TypeInfo& info);
    void WriteRecordValue(const Value& value);
    void WriteString(const std::string& value);
    void WriteElements(const ArrayObject& array);
    void WriteRaw(const Value& value, PrimitiveType type);

    const Graph& graph_;
    ByteWriter out_;
    // Shared by all three kinds of id so that none collide. A root class from a library takes 1,
    // its library 2, and a string as its first member 3.
    int32_t next_id_ = 1;
    std::unordered_map<int32_t, int32_t> ids_;        // graph object id -> written id
    std::unordered_map<int32_t, int32_t> libraries_;  // graph library id -> written id
    // Keyed by text rather than graph id, so separate string objects with equal text share one
    // record.
    std::unordered_map<std::string, int32_t> strings_;
    // Keyed by address: two metadata objects with equal contents are each written in full.
    std::unordered_map<const ClassMetadata*, int32_t> classes_;  // -> first object written
    std::deque<int32_t> queue_;                                  // graph ids still to write
};

std::vector<uint8_t> Writer::Run() {
    const Object* root = graph_.Root();
    if (!root) throw FormatError("the graph has no root object");
    out_.U8(static_cast<uint8_t>(RecordType::SerializationHeader));
    // The header names the root's id, so the root is numbered before anything else and gets 1.
    out_.I32(Assign(root->id));
    out_.I32(graph_.header_id);
    // Major and minor version of the format: 1 and 0.
    out_.I32(1);
    out_.I32(0);
    queue_.push_back(root->id);
    while (!queue_.empty()) {
        const int32_t id = queue_.front();
        queue_.pop_front();
        // The lookup can be dereferenced because WriteRecordValue checks that a target exists
        // before queueing it, and the root came from the graph itself.
        WriteObject(*graph_.Find(id));
    }
    out_.U8(static_cast<uint8_t>(RecordType::MessageEnd));
    return std::move(out_.bytes());
}

// Returns the number an object already has, or gives it the next one. The counter moves only when
// the insertion took place, so repeated calls leave no gaps.
int32_t Writer::Assign(int32_t graph_id) {
    const auto [it, added] = ids_.emplace(graph_id, next_id_);
    if (added) ++next_id_;
    return it->second;
}

// Returns the written id of a library, emitting its BinaryLibrary record on the first call. That
// record goes out at once, so a first call may only happen between records, never halfway through
// one.
int32_t Writer::Library(int32_t graph_library_id) {
    const auto known = libraries_.find(graph_library_id);
    if (known != libraries_.end()) return known->second;
    const auto name = graph_.libraries.find(graph_library_id);
    if (name == graph_.libraries.end()) {
        throw FormatError("library " + std::to_string(graph_library_id) + " is not in the graph");
    }
    const int32_t id = next_id_++;
    libraries_.emplace(graph_library_id, id);
    out_.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    out_.I32(id);
    out_.LengthPrefixedString(name->second);
    return id;
}

void Writer::WriteObject(const Object& object) {
    const int32_t id = ids_.at(object.id);
    if (const auto* c = object.AsClass()) {
        WriteClass(id, *c);
    } else if (const auto* a = object.AsArray()) {
        WriteArray(id, *a);
    } else {
        // Only the root gets here: other strings are written where they are used.
        const std::string& value = object.AsString()->value;
        strings_.emplace(value, id);
        out_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        out_.I32(id);
        out_.LengthPrefixedString(value);
    }
}

void Writer::WriteClass(int32_t id, const ClassObject& object) {
    const ClassMetadata& md = *object.metadata;
    const size_t count = md.member_names.size();
    // The loops below index values and member_types by the same position as the names, so the
    // sizes must agree first.
    if (object.values.size() != count || (md.has_types && md.member_types.size() != count)) {
        throw FormatError("class " + md.name + ": member count does not match its values");
    }
    // A later object of a known class needs only its own id and that of the first one: if the
    // first was 5 and this is 6, the record holds 6, then 5.
    const auto seen = classes_.find(&md);
    if (seen != classes_.end()) {
        out_.U8(static_cast<uint8_t>(RecordType::ClassWithId));
        out_.I32(id);
        out_.I32(seen->second);
    } else {
        // .NET names every library a record mentions before the record itself.
        const bool system = md.library_id == 0;
        const int32_t library = system ? 0 : Library(md.library_id);
        if (md.has_types) {
            for (const TypeInfo& t : md.member_types) {
                // Called only for its side effect. WriteTypeInfo asks for the same library in the
                // middle of the class record, and by then the call must just return the id.
                if (t.type == BinaryType::Class) Library(t.library_id);
            }
        }
        RecordType type =
            system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers;
        if (md.has_types) {
            type = system ? RecordType::SystemClassWithMembersAndTypes
                          : RecordType::ClassWithMembersAndTypes;
        }
        out_.U8(static_cast<uint8_t>(type));
        out_.I32(id);
        out_.LengthPrefixedString(md.name);
        out_.I32(static_cast<int32_t>(count));
        for (const std::string& name : md.member_names) out_.LengthPrefixedString(name);
        if (md.has_types) {
            // Two passes, because the format puts all the type bytes before all the extra details.
            // An Int32 member followed by a string gives Primitive, String, then the Int32 code
            // alone.
            for (const TypeInfo& t : md.member_types) out_.U8(static_cast<uint8_t>(t.type));
            for (const TypeInfo& t : md.member_types) WriteTypeInfo(t);
        }
        if (!system) out_.I32(library);
        classes_.emplace(&md, id);
    }
    // A member declared primitive is written as bare bytes, since the class record already gives
    // its type. Without declared types, each primitive goes through WriteRecordValue and carries
    // its own type code.
    for (size_t i = 0; i < count; ++i) {
        if (md.has_types && md.member_types[i].type == BinaryType::Primitive) {
            WriteRaw(object.values[i], md.member_types[i].primitive);
        } else {
            WriteRecordValue(object.values[i]);
        }
    }
}

// Writes the detail that follows a type byte. Types such as String and Object have none, so they
// add nothing here.
void Writer::WriteTypeInfo(const TypeInfo& info) {
    switch (info.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out_.U8(static_cast<uint8_t>(info.primitive));
            break;
        case BinaryType::SystemClass:
            out_.LengthPrefixedString(info.class_name);
            break;
        case BinaryType::Class:
            out_.LengthPrefixedString(info.class_name);
            out_.I32(Library(info.library_id));
            break;
        default:
            break;
    }
}

// Checks the shape completely before writing the array's first byte, then picks the short or the
// general record. Jagged kinds count as one-dimensional and need rank 1.
void Writer::WriteArray(int32_t id, const ArrayObject& array) {
    const size_t rank = array.lengths.size();
    const bool one_dimension = array.kind != BinaryArrayType::Rectangular &&
                               array.kind != BinaryArrayType::RectangularOffset;
    if (rank == 0 || array.lower_bounds.size() != rank || (one_dimension && rank != 1)) {
        throw FormatError("array with a bad rank or mismatched bounds");
    }
    // Multiplied only while it stays small enough not to wrap; a zero length anywhere wins.
    uint64_t total = 1;
    bool empty = false;
    for (const int32_t length : array.lengths) {
        if (length < 0) throw FormatError("negative array length");
        empty = empty || length == 0;
        // With 6 elements, lengths 2 and 3 give 1, 2, 6 and match. Four lengths of 65536 stop at
        // 65536, where the full product would wrap to 0 and pass for an empty array.
        if (total <= array.elements.size()) total *= static_cast<uint64_t>(length);
    }
    // With no elements the product is never multiplied and stays 1, so an array of length 0
    // matches only through this line.
    if (empty) total = 0;
    if (total != array.elements.size()) {
        throw FormatError("array lengths do not match its element count");
    }
    const bool offset = array.kind == BinaryArrayType::SingleOffset ||
                        array.kind == BinaryArrayType::JaggedOffset ||
                        array.kind == BinaryArrayType::RectangularOffset;
    // These kinds have no field for lower bounds, so a nonzero one would be lost silently.
    if (!offset) {
        for (const int32_t b : array.lower_bounds) {
            if (b != 0) throw FormatError("lower bounds on an array kind without offsets");
        }
    }
    const BinaryType element = array.element_type.type;
    if (array.kind == BinaryArrayType::Single &&
        (element == BinaryType::Primitive || element == BinaryType::String ||
         element == BinaryType::Object)) {
        RecordType type = RecordType::ArraySingleObject;
        if (element == BinaryType::Primitive) type = RecordType::ArraySinglePrimitive;
        if (element == BinaryType::String) type = RecordType::ArraySingleString;
        out_.U8(static_cast<uint8_t>(type));
        out_.I32(id);
        out_.I32(array.lengths[0]);
        if (element == BinaryType::Primitive) {
            out_.U8(static_cast<uint8_t>(array.element_type.primitive));
        }
    } else {
        // As for classes, the library record has to precede the array record that refers to it.
        if (element == BinaryType::Class) Library(array.element_type.library_id);
        out_.U8(static_cast<uint8_t>(RecordType::BinaryArray));
        out_.I32(id);
        out_.U8(static_cast<uint8_t>(array.kind));
        out_.I32(static_cast<int32_t>(rank));
        for (const int32_t length : array.lengths) out_.I32(length);
        if (offset) {
            for (const int32_t b : array.lower_bounds) out_.I32(b);
        }
        out_.U8(static_cast<uint8_t>(element));
        WriteTypeInfo(array.element_type);
    }
    WriteElements(array);
}

void Writer::WriteElements(const ArrayObject& array) {
    if (array.element_type.type == BinaryType::Primitive) {
        for (const Value& v : array.elements) WriteRaw(v, array.element_type.primitive);
        return;
    }
    size_t nulls = 0;
    // Writes the pending run of nulls in its shortest form: one null has no count, 2 to 255 use a
    // count byte, and 256 or more a 32-bit count. With no nulls pending it writes nothing.
    const auto flush = [&] {
        if (nulls == 1) {
            out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (nulls > 1 && nulls < 256) {
            out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            out_.U8(static_cast<uint8_t>(nulls));
        } else if (nulls >= 256) {
            out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            out_.I32(static_cast<int32_t>(nulls));
        }
        nulls = 0;
    };
    for (const Value& v : array.elements) {
        if (std::holds_alternative<Null>(v)) {
            ++nulls;
            continue;
        }
        // Pending nulls go out before the value to keep positions: a, null, null, b becomes a, a
        // run of 2, b.
        flush();
        WriteRecordValue(v);
    }
    // A run at the end of the array has no following value to flush it.
    flush();
}

// Writes a value as a record of its own. Strings are placed inline, while other objects become a
// reference to an id whose object may come later in the stream.
void Writer::WriteRecordValue(const Value& value) {
    if (std::holds_alternative<Null>(value)) {
        out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
        return;
    }
    if (const auto* ref = std::get_if<Reference>(&value)) {
        const Object* target = graph_.Find(ref->id);
        if (!target) throw FormatError("reference to missing object " + std::to_string(ref->id));
        if (const auto* s = target->AsString()) {
            WriteString(s->value);
            return;
        }
        // Looked up before Assign, which would not tell a new id from an old one. Only new ids are
        // queued, so each object is written once and cycles end.
        const auto known = ids_.find(ref->id);
        int32_t id = 0;
        if (known != ids_.end()) {
            id = known->second;
        } else {
            id = Assign(ref->id);
            queue_.push_back(ref->id);
        }
        out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
        out_.I32(id);
        return;
    }
    const PrimitiveType type = PrimitiveTypeOf(value);
    out_.U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
    out_.U8(static_cast<uint8_t>(type));
    WriteRaw(value, type);
}

// A string takes its number when its text is first written, not from ids_, so later equal strings
// can refer back to it.
void Writer::WriteString(const std::string& value) {
    const auto known = strings_.find(value);
    if (known != strings_.end()) {
        out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
        out_.I32(known->second);
        return;
    }
    const int32_t id = next_id_++;
    strings_.emplace(value, id);
    out_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    out_.I32(id);
    out_.LengthPrefixedString(value);
}

// Writes the bare bytes of a primitive, with no record or type byte. The check matters because a
// reader relies on the declared type to know how many bytes follow.
void Writer::WriteRaw(const Value& value, PrimitiveType type) {
    if (PrimitiveTypeOf(value) != type) {
        throw FormatError("a value does not match its declared primitive type " +
                          std::to_string(static_cast<int>(type)));
    }
    struct Visitor {
        ByteWriter& out;
        // std::visit needs an overload for every alternative; these two write nothing.
        void operator()(const Null&) const {}
        void operator()(const Reference&) const {}
        void operator()(bool v) const { out.U8(v ? 1 : 0); }
        void operator()(uint8_t v) const { out.U8(v); }
        void operator()(int8_t v) const { out.U8(static_cast<uint8_t>(v)); }
        void operator()(int16_t v) const { out.U16(static_cast<uint16_t>(v)); }
        void operator()(uint16_t v) const { out.U16(v); }
        void operator()(int32_t v) const { out.I32(v); }
        void operator()(uint32_t v) const { out.U32(v); }
        void operator()(int64_t v) const { out.U64(static_cast<uint64_t>(v)); }
        void operator()(uint64_t v) const { out.U64(v); }
        void operator()(float v) const { out.F32(v); }
        void operator()(double v) const { out.F64(v); }
        // The UTF-8 bytes go out without a length prefix.
        void operator()(const Char& v) const {
            if (v.utf8.empty() || v.utf8.size() > 4)
                throw FormatError("a Char is not one character");
            out.Raw(v.utf8);
        }
        void operator()(const Decimal& v) const { out.LengthPrefixedString(v.text); }
        void operator()(const TimeSpan& v) const { out.U64(static_cast<uint64_t>(v.ticks)); }
        void operator()(const DateTime& v) const { out.U64(v.raw); }
    };
    std::visit(Visitor{out_}, value);
}

}  // namespace

// Only FormatError becomes a failed Result; other exceptions reach the caller. On failure the
// partly written buffer is dropped with the Writer.
Result<std::vector<uint8_t>> Write(const Graph& graph) {
    try {
        return Result<std::vector<uint8_t>>::Ok(Writer(graph).Run());
    } catch (const FormatError& e) {
        return Result<std::vector<uint8_t>>::Fail(e.what());
    }
}

}  // namespace nrbf
