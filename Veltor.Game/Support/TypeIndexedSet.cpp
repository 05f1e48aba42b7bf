#include "Veltor.Game/Support/TypeIndexedSet.h"

namespace Veltor {

void TypeIndexedSet::Add(std::shared_ptr<Object> object) {
    if (object == nullptr) throw ArgumentNullError("object");
    const TypeInfo& type = object->Type();
    std::size_t position = items_.size();
    items_.push_back(std::move(object));
    byType_[&type].push_back(position);
    for (const TypeAncestor& ancestor : type.BaseClasses()) byType_[ancestor.Type].push_back(position);
    for (const TypeAncestor& ancestor : type.Interfaces()) byType_[ancestor.Type].push_back(position);
}

} // namespace Veltor
