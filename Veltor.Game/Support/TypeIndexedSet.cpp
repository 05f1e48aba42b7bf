/*
 * Keeps objects in the order they were added, plus an index from each type to the positions of its
 * objects. Add files an object under its own type, its base classes and its interfaces. The index
 * holds plain positions in items_, so Remove has to renumber it.
 */
#include "Veltor.Game/Support/TypeIndexedSet.h"

#include <fmt/format.h>

#include <algorithm>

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

bool TypeIndexedSet::Remove(const Object& object) {
    // Compares addresses, not values; of an object added twice only the first entry goes.
    auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.get() == &object; });
    if (found == items_.end()) return false;
    const auto position = static_cast<std::size_t>(found - items_.begin());
    items_.erase(found);
    OrderedMap<const TypeInfo*, std::vector<std::size_t>> rest;
    for (const auto& [type, positions] : byType_) {
        std::vector<std::size_t> kept;
        for (std::size_t p : positions)
            if (p != position) kept.push_back(p > position ? p - 1 : p);
        if (!kept.empty()) rest.Add(type, std::move(kept));
    }
    byType_ = std::move(rest);
    return true;
}

void TypeIndexedSet::ThrowMissing(const TypeInfo& type) {
    throw InvalidOperationError(fmt::format("The set holds no object of type '{}'.", type.Name()));
}

} // namespace Veltor
