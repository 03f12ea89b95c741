#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/nrbf/types.h"

namespace nrbf {

// What a class record says about its class; shared by every object written with
// ClassWithId after the first, so that the graph keeps one copy per class.
struct ClassMetadata {
    std::string name;
    int32_t library_id = 0;  // 0: a system class (mscorlib), no BinaryLibrary
    std::vector<std::string> member_names;
    bool has_types = true;               // false for (System)ClassWithMembers records
    std::vector<TypeInfo> member_types;  // one per member when has_types

    std::optional<size_t> MemberIndex(std::string_view member) const;
};

struct ClassObject {
    std::shared_ptr<const ClassMetadata> metadata;
    std::vector<Value> values;  // in the order of metadata->member_names

    const std::string& Name() const { return metadata->name; }
    // The member of that name, or nullptr when the class has none.
    const Value* Member(std::string_view member) const;
};

// Elements are stored flat, last index fastest, as the stream carries them.
struct ArrayObject {
    BinaryArrayType kind = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lower_bounds;  // one per rank, zeros unless an *Offset kind
    TypeInfo element_type;
    std::vector<Value> elements;
};

struct StringObject {
    std::string value;
};

struct Object {
    int32_t id = 0;
    std::variant<ClassObject, ArrayObject, StringObject> body;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&body); }
};

// One deserialised stream: its objects by id, its libraries, and the root's id.
class Graph {
public:
    int32_t root_id = 0;
    int32_t header_id = -1;
    std::map<int32_t, std::string> libraries;
    // Bytes up to and including MessageEnd; a longer file carries stale bytes after it.
    size_t stream_length = 0;

    // Returns false (and adds nothing) when the id is already taken.
    bool Add(Object object);
    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(root_id); }
    // The object a value refers to, or nullptr for null, primitives and unknown ids.
    const Object* Resolve(const Value& value) const;
    const std::vector<Object>& Objects() const { return objects_; }

private:
    std::vector<Object> objects_;
    std::unordered_map<int32_t, size_t> index_;
};

}  // namespace nrbf
