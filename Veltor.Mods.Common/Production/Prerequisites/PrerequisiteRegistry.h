#pragma once

// A participant's registry of prerequisites, on the participant's own
// entity. It counts the names that the participant's live entities offer
// (PrerequisiteProvider components) and the build-limited types it owns, and
// watches registered keys: whenever an entity of the participant that could
// change the count enters or leaves the world, every entry is evaluated
// again, in registration order, and its listener hears what changed.
//
// Prerequisite names carry two optional marks. "!" negates the name: it is
// met while the name is not owned. "~" makes it a hiding prerequisite: while
// it is not met the entry is hidden as well as unavailable. Every "~" is
// stripped first, then the negation is read from the first character, so
// "~!a" hides and is negated while "!~a" is negated but never hides.
//
// The owned-name table is built afresh for every Update and every
// HasPrerequisites, so nothing stale is ever answered.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class PrerequisiteRegistry final : public Object,
                                   public EntryRegistry,
                                   public CreatedListener,
                                   public EntityDisposingListener {
public:
    // Name -> how many offer it. Only looked up, never walked.
    using OwnedNames = std::map<std::string, int32_t, std::less<>>;

    struct Entry {
        std::string Key;
        EntryRegistryListener* Watcher;
        std::vector<std::string> Prerequisites;
        bool Available = false;
        int32_t Limit = 0;
        bool Hidden = false;
        bool Evaluated = false;
    };

    // The participant is the owner of the entity that carries the registry.
    // From the entity's creation until it is disposed the registry follows
    // the world's entity events.
    explicit PrerequisiteRegistry(SimulationWorld& world) : world_(&world) {}

    // Appends an entry; it is first evaluated by the next Update. The
    // watcher must stay until its entries are removed.
    void Add(const std::string& key, const std::vector<std::string>& prerequisites, int32_t limit,
             EntryRegistryListener& watcher) override;
    // Removes every entry of the key.
    void RemoveFor(const std::string& key) override;
    void RemoveForKey(const std::string& key) { RemoveFor(key); }
    // Removes every entry of the watcher.
    void RemoveFor(const EntryRegistryListener& watcher);
    bool ForEachMatching(const std::vector<std::string>& names) const override { return HasPrerequisites(names); }

    // Every name is met by what the participant owns now (an empty list is).
    bool HasPrerequisites(const std::vector<std::string>& names) const;
    // Gathers once and evaluates every entry in registration order.
    void Update();
    // An entity entered or left the world, or a provider of it switched:
    // Update when the entity is the participant's and can change the count.
    void EntityChanged(SimEntity& entity);

    // Null until the entity is created, or while it has no owner.
    ParticipantObject* Participant() const noexcept;
    const std::vector<Entry>& Entries() const noexcept { return entries_; }

    // What the participant's live entities offer: each provider's names,
    // then each build-limited type once.
    static OwnedNames GatherOwned(const ParticipantObject& participant);
    // Whether the marked name is met against the table.
    static bool Met(std::string_view name, const OwnedNames& owned);
    // Whether the marked name is a hiding one (it starts with "~").
    static bool Hides(std::string_view name) noexcept { return !name.empty() && name.front() == '~'; }

    void Created(SimEntity& entity) override;
    // Leaves the world's events, so that no handler outlives the registry.
    void Disposing(SimEntity& entity) override;
    bool FollowsWorldEvents() const noexcept { return addedId_ != 0; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Evaluate(Entry& entry, const OwnedNames& owned);
    void Unsubscribe() noexcept;

    std::vector<Entry> entries_;
    SimEntity* entity_ = nullptr;
    SimulationWorld* world_;
    EventHandlerId addedId_ = 0;
    EventHandlerId removedId_ = 0;
};

} // namespace Veltor::Common
