#pragma once

// The index through which the simulation finds components by type. Each
// SimulationWorld owns one. Every component an entity gets is filed under
// each interface its class implements and under its class and every base
// class, so a lookup by any of those types finds it. Lookups return entities
// in ascending entity ID and one entity's components in the order they were
// added; nothing here iterates an unordered container where order matters.

#include "Veltor.Game/Simulation/Components/ComponentContainer.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class Object;
class SimEntity;
class TypeInfo;

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Files the component under its interfaces (in the order its type lists
    // them), then under its class and each base class, most derived first.
    void Add(const std::shared_ptr<SimEntity>& entity, Object& component);
    // Removes every entry of the entity's ID from every container, in the
    // order the containers were created.
    void RemoveEntity(const SimEntity& entity);

    // The container of a type, created empty on first use (by an addition
    // or any lookup) and kept for the registry's life.
    ComponentContainer& GetOrCreateContainer(const TypeInfo& type) {
        CacheSlot& slot = cache_[CacheIndex(type)];
        if (slot.Type == &type) return *slot.Container;
        return FindOrCreateContainer(type);
    }
    template <class T>
    ComponentContainer& ContainerFor() {
        return GetOrCreateContainer(T::StaticType());
    }

    // InvalidOperationError naming the entity when its destroyed flag is set.
    static void CheckEntityAlive(const SimEntity& entity);

    // The entity's one component of T: InvalidOperationError when it has
    // none or several, or when the entity is destroyed.
    template <class T>
    T& Get(const SimEntity& entity) {
        return *static_cast<T*>(ContainerFor<T>().GetOfLiveEntity(entity, true));
    }
    // As Get, but none when the entity has no T.
    template <class T>
    T* GetOrDefault(const SimEntity& entity) {
        return static_cast<T*>(ContainerFor<T>().GetOfLiveEntity(entity, false));
    }
    // The entity's components of T in order of addition (lazy).
    template <class T>
    ComponentContainer::ComponentsOfSequence<T> ComponentsOf(const SimEntity& entity) {
        CheckEntityAlive(entity);
        return ContainerFor<T>().template ComponentsOf<T>(IdOf(entity));
    }
    // Every (entity, T) entry in registry order (lazy).
    template <class T>
    ComponentContainer::PairSequence<T> All() {
        return ContainerFor<T>().template Pairs<T>();
    }
    // Every entity that has a T, once each, in ID order (lazy).
    template <class T>
    ComponentContainer::EntitySequence EntitiesWith() {
        return ContainerFor<T>().Entities();
    }
    // Every entity with a T that satisfies the predicate, once each (lazy).
    template <class T, class Predicate>
    ComponentContainer::EntityWhereSequence<T, Predicate> EntitiesWhere(Predicate predicate) {
        return ContainerFor<T>().template EntitiesWhere<T>(std::move(predicate));
    }
    // action(entity, component) for every entry of T in registry order.
    template <class T, class Action>
    void ForEach(Action&& action) {
        ContainerFor<T>().template ApplyToAll<T>(std::forward<Action>(action));
    }
    // As ForEach, reporting slow calls under the label.
    template <class T, class Action>
    void ForEachTimed(Action&& action, std::string_view label) {
        ContainerFor<T>().template ApplyToAllTimed<T>(std::forward<Action>(action), label);
    }

    // Writes one line per queried type, "<type>: <queries>", most queried
    // first (equal counts in the order the containers were created).
    void LogStatistics() const;

    // The log channel of LogStatistics.
    static constexpr std::string_view StatisticsChannel = "ComponentQueries";

    // Every container, in the order they were created.
    std::vector<const ComponentContainer*> Containers() const;

private:
    static uint32_t IdOf(const SimEntity& entity) noexcept;
    ComponentContainer& FindOrCreateContainer(const TypeInfo& type);

    // A direct-mapped cache in front of the table: the lookups of the
    // simulation's hot loops skip the hash table. It decides nothing.
    struct CacheSlot {
        const TypeInfo* Type = nullptr;
        ComponentContainer* Container = nullptr;
    };
    static constexpr std::size_t CacheSize = 64;
    static std::size_t CacheIndex(const TypeInfo& type) noexcept {
        return static_cast<std::size_t>((reinterpret_cast<uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> 58);
    }

    OrderedMap<const TypeInfo*, std::unique_ptr<ComponentContainer>> containers_;
    std::array<CacheSlot, CacheSize> cache_{};
};

} // namespace Veltor
