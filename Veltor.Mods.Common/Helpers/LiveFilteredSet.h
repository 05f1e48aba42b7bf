#pragma once

// A set that mirrors the members of a source that pass a test, without
// rescanning: filled once from starting items that already qualify, then
// kept up to date by the source's added and removed notices. Members keep
// the order in which they joined. After Dispose the set no longer changes.

#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class LiveFilteredSet {
public:
    LiveFilteredSet(const LiveFilteredSet&) = delete;
    LiveFilteredSet& operator=(const LiveFilteredSet&) = delete;
    virtual ~LiveFilteredSet();

    const std::vector<SimEntity*>& Items() const noexcept { return items_; }
    bool Contains(const SimEntity& item) const { return members_.contains(&item); }

    virtual bool Accepts(const SimEntity& item) const = 0;
    // Adds an accepted item; whether it was new.
    bool OnItemAdded(SimEntity& item);
    // Removes the item whether or not it was ever accepted; whether it was a member.
    bool OnItemRemoved(SimEntity& item);

    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

protected:
    // The world's entities follow; the starting items are taken as they are
    // (duplicates collapse). NullReferenceError without a world.
    LiveFilteredSet(SimulationWorld* source, std::span<SimEntity* const> startingItems);
    // The world's entities that pass the derived set's test, for its start.
    // Call only from a derived constructor's arguments, where the test does
    // not yet depend on the derived members.
    static std::vector<SimEntity*> WorldEntities(const SimulationWorld& world);

private:
    SimulationWorld* source_;
    std::vector<SimEntity*> items_;
    std::set<const SimEntity*> members_;
    EventHandlerId addedId_ = 0;
    EventHandlerId removedId_ = 0;
    bool subscribed_ = false;
};

// A participant's entities of the named kinds.
class OwnedKindSet : public LiveFilteredSet {
public:
    OwnedKindSet(SimulationWorld& world, std::span<const std::string> kindNames, const ParticipantObject* participant);
    bool Accepts(const SimEntity& item) const override;

private:
    static std::vector<SimEntity*> Start(SimulationWorld& world, const std::set<std::string>& names,
                                         const ParticipantObject* participant);
    std::set<std::string> names_;
    const ParticipantObject* participant_;
};

// The kind names in lookup form.
std::set<std::string> KindNameSet(std::span<const std::string> kindNames);
// Whether the entity's kind is among the names.
bool IsNamedKind(const SimEntity& entity, const std::set<std::string>& names);

} // namespace Veltor::Common

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

// Everybody's entities of the named kinds whose descriptor has a
// configuration of kind C.
template <class C>
class KindSetWithConfig : public LiveFilteredSet {
public:
    KindSetWithConfig(SimulationWorld& world, std::span<const std::string> kindNames)
        : LiveFilteredSet(&world, Start(world, KindNameSet(kindNames))), names_(KindNameSet(kindNames)) {}
    bool Accepts(const SimEntity& item) const override { return Test(item, names_); }

private:
    static bool Test(const SimEntity& item, const std::set<std::string>& names) {
        return IsNamedKind(item, names) && item.Descriptor() != nullptr && item.Descriptor()->template HasConfig<C>();
    }
    static std::vector<SimEntity*> Start(SimulationWorld& world, const std::set<std::string>& names) {
        std::vector<SimEntity*> start;
        for (SimEntity* e : WorldEntities(world))
            if (Test(*e, names)) start.push_back(e);
        return start;
    }
    std::set<std::string> names_;
};

// A participant's entities of the named kinds whose descriptor has a
// configuration of kind C.
template <class C>
class OwnedKindSetWithConfig : public LiveFilteredSet {
public:
    OwnedKindSetWithConfig(SimulationWorld& world, std::span<const std::string> kindNames,
                           const ParticipantObject* participant)
        : LiveFilteredSet(&world, Start(world, KindNameSet(kindNames), participant)), names_(KindNameSet(kindNames)),
          participant_(participant) {}
    bool Accepts(const SimEntity& item) const override { return Test(item, names_, participant_); }

private:
    static bool Test(const SimEntity& item, const std::set<std::string>& names, const ParticipantObject* participant) {
        return item.Owner() == participant && IsNamedKind(item, names) && item.Descriptor() != nullptr &&
               item.Descriptor()->template HasConfig<C>();
    }
    static std::vector<SimEntity*> Start(SimulationWorld& world, const std::set<std::string>& names,
                                         const ParticipantObject* participant) {
        std::vector<SimEntity*> start;
        for (SimEntity* e : WorldEntities(world))
            if (Test(*e, names, participant)) start.push_back(e);
        return start;
    }
    std::set<std::string> names_;
    const ParticipantObject* participant_;
};

} // namespace Veltor::Common
