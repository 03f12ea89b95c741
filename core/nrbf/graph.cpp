/*
 * Finds class members by a linear name search and objects by id, through index_, which maps each
 * id to a position in objects_.
 */
#include "core/nrbf/graph.h"

namespace nrbf {

std::optional<size_t> ClassMetadata::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < member_names.size(); ++i) {
        if (member_names[i] == member) return i;
    }
    return std::nullopt;
}

const Value* ClassObject::Member(std::string_view member) const {
    const auto i = metadata->MemberIndex(member);
    if (!i || *i >= values.size()) return nullptr;
    return &values[*i];
}

bool Graph::Add(Object object) {
    if (index_.count(object.id) != 0) return false;
    // The size before push_back is the new object's position.
    index_.emplace(object.id, objects_.size());
    objects_.push_back(std::move(object));
    return true;
}

const Object* Graph::Find(int32_t id) const {
    const auto it = index_.find(id);
    // Points into the objects_ vector, so a later Add may reallocate and invalidate it.
    return it == index_.end() ? nullptr : &objects_[it->second];
}

const Object* Graph::Resolve(const Value& value) const {
    const auto* ref = std::get_if<Reference>(&value);
    return ref ? Find(ref->id) : nullptr;
}

}  // namespace nrbf
