/*
 * Files components by entity ID in four parallel lists, where one index means the same entry in
 * each. Every insertion and removal must therefore touch all four at the same place, and the IDs
 * must stay ascending for the searches to work. Lookups search the IDs first, then confirm the
 * entity object.
 */
#include "Veltor.Game/Simulation/ComponentContainer.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

void ComponentContainer::Add(std::shared_ptr<SimEntity> entity, Object& component) {
    if (entity == nullptr) throw NullReferenceError("A component cannot be filed without its entity.");
    // Done before any insertion, so a failed cast leaves the lists as they were. The typed pointer
    // may differ from the component's own address, which is why both are stored.
    void* typed = component.Type().Upcast(*type_, &component);
    if (typed == nullptr)
        throw InvalidCastError(
            fmt::format("A component of type '{}' cannot be filed as '{}'.", component.Type().Name(), type_->Name()));
    // The upper bound of the ID: after the entity's earlier entries. IDs only
    // grow, so a new entity's entries go at the end.
    uint32_t id = entity->ID();
    // With IDs 3, 5, 5, 9, adding 5 searches for 6 and lands on index 3, behind both earlier
    // entries of 5.
    auto at = static_cast<std::ptrdiff_t>(SortedEntries::BinarySearch(ids_, id + 1u));
    if (id == UINT32_MAX) at = static_cast<std::ptrdiff_t>(ids_.size()); // id + 1 wrapped to 0
    ids_.insert(ids_.begin() + at, id);
    entities_.insert(entities_.begin() + at, std::move(entity));
    components_.insert(components_.begin() + at, typed);
    objects_.insert(objects_.begin() + at, &component);
}

void ComponentContainer::RemoveEntity(uint32_t id) {
    // With IDs 3, 5, 5, 9, removing 5 finds start 1 and end 3, and 3, 9 remain. An unknown ID
    // changes nothing.
    std::size_t start = LowerBound(id);
    if (start == ids_.size() || ids_[start] != id) return;
    std::size_t end = start + 1;
    while (end < ids_.size() && ids_[end] == id) ++end;
    auto first = static_cast<std::ptrdiff_t>(start), last = static_cast<std::ptrdiff_t>(end);
    ids_.erase(ids_.begin() + first, ids_.begin() + last);
    entities_.erase(entities_.begin() + first, entities_.begin() + last);
    components_.erase(components_.begin() + first, components_.begin() + last);
    objects_.erase(objects_.begin() + first, objects_.begin() + last);
}

void* ComponentContainer::GetOrDefault(const SimEntity& entity) {
    ++queryCount_;
    std::size_t i = LowerBound(entity.ID());
    // The search may land on the next higher ID, so the entity must be checked too. Comparing
    // objects also turns away a different entity with the same ID.
    if (i == ids_.size() || entities_[i].get() != &entity) return nullptr;
    // Only the first two entries are compared: the entries of one entity
    // are adjacent.
    if (i + 1 < ids_.size() && entities_[i + 1].get() == entities_[i].get())
        ThrowLookupError(entity, "has more than one component of type");
    return components_[i];
}

void* ComponentContainer::Get(const SimEntity& entity) {
    // Two or more components already throw in here, so null can only mean none.
    void* component = GetOrDefault(entity);
    if (component == nullptr) ThrowLookupError(entity, "has no component of type");
    return component;
}

void ComponentContainer::ThrowLookupError(const SimEntity& entity, std::string_view problem) const {
    throw InvalidOperationError(fmt::format("The entity '{}' {} '{}'.", entity.DescriptorNameForMessages(), problem,
                                            type_->Name()));
}

} // namespace Veltor
