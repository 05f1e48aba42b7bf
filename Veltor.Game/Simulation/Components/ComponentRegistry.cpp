/*
 * Files each component under type-keyed containers and takes its entity out of them again by ID.
 * Add reaches the containers through the header's inline cache, and a miss falls to
 * FindOrCreateContainer, the one place that makes a container. Removal, statistics and Containers
 * walk the same ordered table.
 */
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

void ComponentRegistry::Add(const std::shared_ptr<SimEntity>& entity, Object& component) {
    if (entity == nullptr) throw NullReferenceError("A component cannot be filed without its entity.");
    const TypeInfo& type = component.Type();
    // Types first met here get their containers in this filing order, which then fixes the order
    // of RemoveEntity and of equal counts in LogStatistics.
    for (const TypeAncestor& face : type.Interfaces()) GetOrCreateContainer(*face.Type).Add(entity, component);
    for (const TypeInfo& t : type.BaseChain()) GetOrCreateContainer(t).Add(entity, component);
}

void ComponentRegistry::RemoveEntity(const SimEntity& entity) {
    uint32_t id = entity.ID();
    for (const auto& [type, container] : containers_) container->RemoveEntity(id);
}

ComponentContainer& ComponentRegistry::FindOrCreateContainer(const TypeInfo& type) {
    ComponentContainer* container;
    if (std::unique_ptr<ComponentContainer>* found = containers_.Find(&type))
        container = found->get();
    else
        container = containers_.Add(&type, std::make_unique<ComponentContainer>(type)).get();
    // The cached raw pointer stays valid because the container lives behind a unique_ptr and is
    // never dropped from the table. Types that share a slot evict each other, which costs only
    // another table lookup.
    cache_[CacheIndex(type)] = {&type, container};
    return *container;
}

void ComponentRegistry::CheckEntityAlive(const SimEntity& entity) {
    if (entity.Destroyed()) ComponentContainer::ThrowDestroyed(entity);
}

uint32_t ComponentRegistry::IdOf(const SimEntity& entity) noexcept { return entity.ID(); }

void ComponentRegistry::LogStatistics() const {
    std::vector<const ComponentContainer*> queried;
    for (const auto& [type, container] : containers_)
        if (container->QueryCount() > 0) queried.push_back(container.get());
    // Stable, so that ties keep creation order: counts 3, 7, 3 come out as 7, first 3, second 3.
    std::stable_sort(queried.begin(), queried.end(), [](const ComponentContainer* a, const ComponentContainer* b) {
        return a->QueryCount() > b->QueryCount();
    });
    for (const ComponentContainer* c : queried)
        WriteLogLine(StatisticsChannel, fmt::format("{}: {}", c->Type().Name(), c->QueryCount()));
}

std::vector<const ComponentContainer*> ComponentRegistry::Containers() const {
    std::vector<const ComponentContainer*> result;
    result.reserve(containers_.Count());
    for (const auto& [type, container] : containers_) result.push_back(container.get());
    return result;
}

} // namespace Veltor
