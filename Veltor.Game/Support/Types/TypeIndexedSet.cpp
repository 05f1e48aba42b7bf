#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

void TypeIndexedSet::AddToBucket(const TypeInfo& type, Object& object) {
    Bucket& bucket = buckets_[&type];
    bucket.Objects.push_back(&object);
    if (bucket.Typed != nullptr) bucket.Typed->Add(object);
}

void TypeIndexedSet::Add(std::shared_ptr<Object> object) {
    if (object == nullptr) throw ArgumentNullError("object");
    Object& added = *object;
    const TypeInfo& type = added.Type();
    items_.push_back(std::move(object));
    for (const TypeAncestor& ancestor : type.Interfaces()) AddToBucket(*ancestor.Type, added);
    AddToBucket(type, added);
    for (const TypeAncestor& ancestor : type.BaseClasses()) AddToBucket(*ancestor.Type, added);
}

bool TypeIndexedSet::Remove(const Object& object) {
    auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.get() == &object; });
    if (found == items_.end()) return false;
    std::shared_ptr<Object> kept = std::move(*found); // alive until every list has let go
    items_.erase(found);
    std::vector<const TypeInfo*> types, emptied;
    for (const auto& entry : buckets_) types.push_back(entry.first);
    for (const TypeInfo* type : types) {
        Bucket& bucket = *buckets_.Find(type);
        auto position = std::find(bucket.Objects.begin(), bucket.Objects.end(), kept.get());
        if (position == bucket.Objects.end()) continue;
        bucket.Objects.erase(position);
        if (bucket.Typed != nullptr) bucket.Typed->Remove(*kept);
        if (bucket.Objects.empty()) emptied.push_back(type);
    }
    for (const TypeInfo* type : emptied) buckets_.Remove(type);
    return true;
}

void TypeIndexedSet::Finish() {
    items_.shrink_to_fit();
    std::vector<const TypeInfo*> types;
    for (const auto& entry : buckets_) types.push_back(entry.first);
    for (const TypeInfo* type : types) {
        Bucket& bucket = *buckets_.Find(type);
        bucket.Objects.shrink_to_fit();
        if (bucket.Typed != nullptr) bucket.Typed->Finish();
    }
}

void TypeIndexedSet::ThrowMissing(const TypeInfo& type) {
    throw InvalidOperationError(fmt::format("The set holds no object of type '{}'.", type.Name()));
}

void TypeIndexedSet::ThrowSeveral(const TypeInfo& type) {
    throw InvalidOperationError(fmt::format("The set holds more than one object of type '{}'.", type.Name()));
}

void TypeIndexedSet::ThrowWrongList(const TypeInfo& type) {
    throw InvalidCastError(fmt::format("The list of type '{}' holds another element type.", type.Name()));
}

} // namespace Veltor
