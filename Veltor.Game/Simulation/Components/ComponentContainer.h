#pragma once

// The components of one type T (a class or an interface) held by a world's
// ComponentRegistry, with the entity each belongs to. Entries are kept in
// ascending entity ID and, for one entity, in the order they were added: this
// order is the order in which the simulation sees components, so every
// participant must build it the same way from the same additions.
//
// One container type serves every T. It keeps each component both as the
// pointer to its T subobject (what typed lookups hand out) and as its Object
// (for names and reports); the typed members below only cast the former.

#include "Veltor.Game/Simulation/Components/EntityComponentPair.h"
#include "Veltor.Game/Simulation/LongStepTimer.h"
#include "Veltor.Game/Simulation/Components/SortedEntries.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Diagnostics/TraceScopeHandle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class Object;
class SimEntity;
class TypeInfo;

class ComponentContainer {
public:
    explicit ComponentContainer(const TypeInfo& type) noexcept : type_(&type) {}
    ComponentContainer(const ComponentContainer&) = delete;
    ComponentContainer& operator=(const ComponentContainer&) = delete;

    const TypeInfo& Type() const noexcept { return *type_; }
    // Lookups and walks started since creation; only grows.
    int32_t QueryCount() const noexcept { return queryCount_; }
    std::size_t Count() const noexcept { return ids_.size(); }

    // Files the component after every entry whose entity ID is not above
    // the entity's. InvalidCastError (nothing inserted) when it is not a T.
    void Add(std::shared_ptr<SimEntity> entity, Object& component);
    // Removes every entry with the ID, whatever the entity object.
    void RemoveEntity(uint32_t id);

    // The lowest index whose entry changed (was added, removed or moved by
    // an addition or removal before it) since the previous call, or Count()
    // when none did; the call starts a new count. For the one observer that
    // mirrors the entries index for index (the world's hash plan of its
    // synced components), so that it redoes only the changed end.
    std::size_t TakeLowestChange() noexcept {
        std::size_t lowest = std::min(lowestChange_, Count());
        lowestChange_ = SIZE_MAX;
        return lowest;
    }

    // The lower bound of an ID in the entity list, searched from the last
    // one found.
    std::size_t LowerBound(uint32_t id) const noexcept {
        lastFound_ = SortedEntries::FindNear(ids_, id, lastFound_);
        return lastFound_;
    }

    // Entry i (no range check; i < Count()).
    uint32_t IdAt(std::size_t i) const noexcept { return ids_[i]; }
    SimEntity& EntityAt(std::size_t i) const noexcept { return *entries_[i].Entity; }
    Object& ObjectAt(std::size_t i) const noexcept { return *holders_[i].Component; }
    void* ComponentAt(std::size_t i) const noexcept { return entries_[i].Component; }
    template <class T>
    T& ComponentAt(std::size_t i) const noexcept {
        return *static_cast<T*>(entries_[i].Component);
    }

    // The entity's one component of T, or null when it has none (counts a
    // query). InvalidOperationError when the entity object holds two or more.
    void* GetOrDefault(const SimEntity& entity);
    // As GetOrDefault, but none is an InvalidOperationError.
    void* Get(const SimEntity& entity);

    void CountQuery() noexcept { ++queryCount_; }

    // The registry's single lookups in one call: InvalidOperationError for a
    // destroyed entity (nothing counted), then Get or GetOrDefault.
    void* GetOfLiveEntity(const SimEntity& entity, bool required);
    [[noreturn]] static void ThrowDestroyed(const SimEntity& entity);

    // Typed forms of the lookups; T must be the container's type.
    template <class T>
    T* GetOrDefault(const SimEntity& entity) {
        return static_cast<T*>(GetOrDefault(entity));
    }
    template <class T>
    T& Get(const SimEntity& entity) {
        return *static_cast<T*>(Get(entity));
    }

    template <class T>
    class ComponentsOfSequence;
    template <class T>
    class PairSequence;
    template <class Filter>
    class EntityFilterSequence;
    struct AcceptEveryComponent {
        bool operator()(const void*) const noexcept { return true; }
    };
    template <class T, class Predicate>
    struct ComponentPredicate {
        Predicate Test;
        bool operator()(void* component) const { return Test(*static_cast<T*>(component)); }
    };
    using EntitySequence = EntityFilterSequence<AcceptEveryComponent>;
    template <class T, class Predicate>
    using EntityWhereSequence = EntityFilterSequence<ComponentPredicate<T, Predicate>>;

    // The components of every entry with the ID, in order of addition
    // (counts one query now, however often the sequence is walked).
    template <class T>
    ComponentsOfSequence<T> ComponentsOf(uint32_t id) {
        CountQuery();
        return ComponentsOfSequence<T>(this, id);
    }
    // Every entry as an (entity, component) pair (counts one query now).
    template <class T>
    PairSequence<T> Pairs() {
        CountQuery();
        return PairSequence<T>(this);
    }
    // Each entity once, in ID order (counts one query per walk).
    EntitySequence Entities();
    // Each entity once, at its first component that passes the predicate
    // (counts one query per walk).
    template <class T, class Predicate>
    EntityWhereSequence<T, Predicate> EntitiesWhere(Predicate predicate) {
        return EntityWhereSequence<T, Predicate>(this, ComponentPredicate<T, Predicate>{std::move(predicate)});
    }

    // action(entity, component) for every entry, index 0 upward. The count
    // is read before every step, so entries added during the walk at its end
    // are visited by it.
    template <class T, class Action>
    void ApplyToAll(Action&& action) {
        for (std::size_t i = 0; i < Count(); ++i) action(EntityAt(i), ComponentAt<T>(i));
    }
    // The same, reporting entries whose call took long to the long-step
    // timer. While tracing is on each call runs in a trace scope naming the
    // entity and the component's class; otherwise, while the shared
    // statistics collect, in a statistics scope of (name, class). The name
    // must outlive the walk.
    template <class T, class Action>
    void ApplyToAllTimed(Action&& action, std::string_view name) {
        int64_t start = LongStepTimer::Start();
        const bool tracing = TracingOn(); // decided once for the process
        PerfStats& statistics = SharedStatistics();
        for (std::size_t i = 0; i < Count(); ++i) {
            // Components are scattered: ask for later ones early.
            if (i + PrefetchDistance < Count()) __builtin_prefetch(ComponentAt(i + PrefetchDistance));
            SimEntity& entity = EntityAt(i);
            if (tracing) {
                Object& object = ObjectAt(i);
                TraceScopeHandle scope = BeginEntryTrace(entity, object);
                action(entity, ComponentAt<T>(i));
                start = LongStepTimer::ReportIfLong(start, name, object);
            } else if (statistics.Enabled() || start != 0) {
                Object& object = ObjectAt(i);
                PerfStatsScope scope = BeginEntryStatistics(statistics, name, object);
                action(entity, ComponentAt<T>(i));
                start = LongStepTimer::ReportIfLong(start, name, object);
            } else {
                // Neither measured nor timed: the entry's Object (a list of
                // its own) is not read.
                action(entity, ComponentAt<T>(i));
            }
        }
    }

    static constexpr std::size_t PrefetchDistance = 8;

    // What the timed walk opens around each call.
    static bool TracingOn();
    static PerfStats& SharedStatistics();
    static TraceScopeHandle BeginEntryTrace(const SimEntity& entity, const Object& component);
    static PerfStatsScope BeginEntryStatistics(PerfStats& statistics, std::string_view name, const Object& component);

private:
    [[noreturn]] void ThrowLookupError(const SimEntity& entity, std::string_view problem) const;

    // What a lookup reads once it has found its index.
    struct Entry {
        SimEntity* Entity;
        void* Component; // the T subobject
    };
    // What keeps the entry's entity alive, and the component as an Object.
    struct Holder {
        std::shared_ptr<SimEntity> Entity;
        Object* Component;
    };

    const TypeInfo* type_;
    // Three parallel lists: the IDs apart, so that searches read one dense
    // array, and the found entry in one place.
    std::vector<uint32_t> ids_;
    std::vector<Entry> entries_;
    std::vector<Holder> holders_;
    // Where the last search ended: only where the next one starts, never
    // what it finds.
    mutable std::size_t lastFound_ = 0;
    int32_t queryCount_ = 0;
    std::size_t lowestChange_ = 0; // everything is new to the observer at first
};

// The end of every container walk.
struct ContainerWalkEnd {};

template <class T>
class ComponentContainer::ComponentsOfSequence {
public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(ComponentContainer* c, uint32_t id, std::size_t position) : c_(c), id_(id), position_(position) {}
        T& operator*() const { return c_->ComponentAt<T>(position_); }
        T* operator->() const { return &**this; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, ContainerWalkEnd) noexcept {
            return it.position_ >= it.c_->Count() || it.c_->IdAt(it.position_) != it.id_;
        }

    private:
        ComponentContainer* c_ = nullptr;
        uint32_t id_ = 0;
        std::size_t position_ = 0;
    };

    ComponentsOfSequence(ComponentContainer* c, uint32_t id) : c_(c), id_(id) {}
    Iterator begin() const { return Iterator(c_, id_, c_->LowerBound(id_)); }
    ContainerWalkEnd end() const noexcept { return {}; }

private:
    ComponentContainer* c_;
    uint32_t id_;
};

template <class T>
class ComponentContainer::PairSequence {
public:
    class Iterator {
    public:
        using value_type = EntityComponentPair<T>;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(ComponentContainer* c, std::size_t position) : c_(c), position_(position) {}
        EntityComponentPair<T> operator*() const { return {&c_->EntityAt(position_), &c_->ComponentAt<T>(position_)}; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, ContainerWalkEnd) noexcept { return it.position_ >= it.c_->Count(); }

    private:
        ComponentContainer* c_ = nullptr;
        std::size_t position_ = 0;
    };

    explicit PairSequence(ComponentContainer* c) : c_(c) {}
    Iterator begin() const { return Iterator(c_, 0); }
    ContainerWalkEnd end() const noexcept { return {}; }

private:
    ComponentContainer* c_;
};

// Each entity once, at the first of its entries whose component passes the
// filter (a function of the component's T subobject); entries of the entity
// yielded last are passed over untested. Entities() accepts every component.
template <class Filter>
class ComponentContainer::EntityFilterSequence {
public:
    class Iterator {
    public:
        using value_type = SimEntity;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(ComponentContainer* c, const Filter* filter) : c_(c), filter_(filter) { Seek(); }
        SimEntity& operator*() const { return c_->EntityAt(position_); }
        SimEntity* operator->() const { return &**this; }
        Iterator& operator++() {
            last_ = &c_->EntityAt(position_);
            ++position_;
            Seek();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, ContainerWalkEnd) noexcept { return it.position_ >= it.c_->Count(); }

    private:
        void Seek() {
            while (position_ < c_->Count() &&
                   (&c_->EntityAt(position_) == last_ || !(*filter_)(c_->ComponentAt(position_))))
                ++position_;
        }

        ComponentContainer* c_ = nullptr;
        const Filter* filter_ = nullptr;
        const SimEntity* last_ = nullptr;
        std::size_t position_ = 0;
    };

    EntityFilterSequence(ComponentContainer* c, Filter filter) : c_(c), filter_(std::move(filter)) {}
    // Counts one query per walk.
    Iterator begin() const {
        c_->CountQuery();
        return Iterator(c_, &filter_);
    }
    ContainerWalkEnd end() const noexcept { return {}; }

private:
    ComponentContainer* c_;
    Filter filter_;
};

inline ComponentContainer::EntitySequence ComponentContainer::Entities() { return EntitySequence(this, {}); }

} // namespace Veltor
