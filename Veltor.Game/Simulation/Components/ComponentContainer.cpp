/*
 * Keeps the component entries of one type sorted by entity ID, and supplies the trace and
 * statistics hooks that the header's timed walk calls. Three parallel lists share one index, so
 * additions and removals edit them together and then lower the change mark that TakeLowestChange()
 * reports. Lookups go through LowerBound(), whose remembered position only speeds up the next
 * search.
 */
#include "Veltor.Game/Simulation/Components/ComponentContainer.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfStats.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

void ComponentContainer::Add(std::shared_ptr<SimEntity> entity, Object& component) {
    if (entity == nullptr) throw NullReferenceError("A component cannot be filed without its entity.");
    void* typed = component.Type().Upcast(*type_, &component);
    if (typed == nullptr)
        throw InvalidCastError(
            fmt::format("A component of type '{}' cannot be filed as '{}'.", component.Type().Name(), type_->Name()));
    // The upper bound of the ID: after the entity's earlier entries. IDs only
    // grow, so a new entity's entries go at the end.
    uint32_t id = entity->ID();
    auto at = static_cast<std::ptrdiff_t>(LowerBound(id + 1u));
    if (id == UINT32_MAX) at = static_cast<std::ptrdiff_t>(ids_.size()); // id + 1 wrapped to 0
    ids_.insert(ids_.begin() + at, id);
    // The raw pointer is taken here, before the next line moves the shared pointer away. It stays
    // valid because the holder at the same index owns a share of the entity.
    entries_.insert(entries_.begin() + at, Entry{entity.get(), typed});
    holders_.insert(holders_.begin() + at, Holder{std::move(entity), &component});
    // Insertion shifts the whole tail, so the lowest index covers all that moved: a mark of 7
    // followed by an insertion at 3 becomes 3.
    lowestChange_ = std::min(lowestChange_, static_cast<std::size_t>(at));
}

void ComponentContainer::RemoveEntity(uint32_t id) {
    std::size_t start = LowerBound(id);
    if (start == ids_.size() || ids_[start] != id) return;
    std::size_t end = start + 1;
    while (end < ids_.size() && ids_[end] == id) ++end;
    auto first = static_cast<std::ptrdiff_t>(start), last = static_cast<std::ptrdiff_t>(end);
    ids_.erase(ids_.begin() + first, ids_.begin() + last);
    entries_.erase(entries_.begin() + first, entries_.begin() + last);
    // Holders go last: dropping one may destroy its entity, and by then no entry points to it.
    holders_.erase(holders_.begin() + first, holders_.begin() + last);
    // The entries behind the gap now begin at start. If the gap was at the end, start equals
    // Count(), which the observer reads as nothing left to redo.
    lowestChange_ = std::min(lowestChange_, start);
}

void* ComponentContainer::GetOrDefault(const SimEntity& entity) {
    ++queryCount_;
    std::size_t i = LowerBound(entity.ID());
    // The bounds test must come first, since an ID above all others gives an index past the end.
    if (i == ids_.size() || entries_[i].Entity != &entity) return nullptr;
    // Only the first two entries are compared: the entries of one entity
    // are adjacent.
    if (i + 1 < ids_.size() && entries_[i + 1].Entity == &entity)
        ThrowLookupError(entity, "has more than one component of type");
    return entries_[i].Component;
}

void* ComponentContainer::Get(const SimEntity& entity) {
    void* component = GetOrDefault(entity);
    if (component == nullptr) ThrowLookupError(entity, "has no component of type");
    return component;
}

void* ComponentContainer::GetOfLiveEntity(const SimEntity& entity, bool required) {
    // Checked ahead of the lookup, so a destroyed entity throws even where a missing component
    // would only give null.
    if (entity.Destroyed()) ThrowDestroyed(entity);
    return required ? Get(entity) : GetOrDefault(entity);
}

void ComponentContainer::ThrowDestroyed(const SimEntity& entity) {
    throw InvalidOperationError(
        fmt::format("The entity {} has been destroyed; its components cannot be looked up.", entity.ToString()));
}

void ComponentContainer::ThrowLookupError(const SimEntity& entity, std::string_view problem) const {
    throw InvalidOperationError(
        fmt::format("The entity '{}' {} '{}'.", entity.DescriptorNameForMessages(), problem, type_->Name()));
}

bool ComponentContainer::TracingOn() { return TraceEventRing::Enabled(); }

PerfStats& ComponentContainer::SharedStatistics() { return PerfStats::Shared(); }

// The text is formatted at each call, whether or not anything records it, so the timed walk calls
// this only while tracing is on.
TraceScopeHandle ComponentContainer::BeginEntryTrace(const SimEntity& entity, const Object& component) {
    return TraceEventRing::BeginScope(TraceCategory::ComponentCalls,
                                      fmt::format("Component tick: {}#{} {}", entity.DescriptorNameForMessages(),
                                                  entity.ID(), component.Type().Name()));
}

// The component's class is passed along with the name, so one walk name can be told apart by
// class.
PerfStatsScope ComponentContainer::BeginEntryStatistics(PerfStats& statistics, std::string_view name,
                                                        const Object& component) {
    return PerfStatsScope::Begin(statistics, name, &component.Type());
}

} // namespace Veltor
