#pragma once

// A parent's fixed set of children, one per configured child type. It
// builds the children (out of the world: whoever sends one out calls
// ReleaseChild), keeps them in one entry per type, builds a child again for
// an entry whose child died, and hands the parent's fate down to the live
// children: killed, captured, stopped, removed. Each child carries a
// ChildLink through which the spawner talks to it. Pacing the building
// belongs to derived spawners (DockingChildSpawner).
//
// The spawner owns its children through its entries; frame-end tasks hold
// parent and child weakly and look at both again when they run.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Yarv2/Children/ChildLossListener.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/SpawnEntry.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Veltor::Common {
class ReloadModifierSource;
}

namespace Veltor::Yarv2 {

class ChildSpawner : public ConditionalComponentOf<ChildSpawnerConfig>,
                     public Common::KilledListener,
                     public Common::DeathListener,
                     public OwnerChangedListener,
                     public EntityDisposingListener,
                     public Common::AttackListener,
                     public EntityReferenceHolder,
                     public ChildLossListener,
                     public SyncedComponent {
public:
    ChildSpawner(const ChildSpawnerConfig* config, SimEntity& owner);

    SimEntity& Owner() const noexcept { return *owner_; }
    std::span<const std::unique_ptr<SpawnEntry>> Entries() const noexcept { return entries_; }

    // With ReplenishAll every missing entry in order, else one picked.
    void Replenish(SimEntity& parent);
    // A missing entry drawn with the world's shared generator; null (and no
    // draw) when none is missing.
    SpawnEntry* PickEntryToReplenish();
    // Builds the entry's child out of the world and links it.
    // InvalidOperationError when the entry's child still lives.
    virtual void SpawnChild(SimEntity& parent, SpawnEntry& entry);
    virtual void InitEntry(std::shared_ptr<SimEntity> child, SpawnEntry& entry);
    // Sends the child out through a random exit of the parent.
    virtual void ReleaseChild(SimEntity& parent, SimEntity& child, Int3Position spawnPosition);
    void OnChildLost(SimEntity& parent, SimEntity& child) override;
    void OnStop(SimEntity& parent);
    // A delay scaled by the parent's reload modifiers.
    int32_t ScaledDelay(int32_t ticks) const;

    // The parent's death, told by its health, or without one by the kill.
    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override { Killed(entity, event.Attacker); }
    void Killed(SimEntity& entity, SimEntity* attacker) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // The children that are in no world (docked, loaded, never released) go
    // with the parent, whatever its condition says: nobody else owns them.
    // Those out in the world have had their fate and stay.
    void Disposing(SimEntity& entity) override;
    // The parent's attack stopped: its children stop too.
    void AttackStarted(SimEntity&, Common::AttackComponent&) override {}
    void AttackStopped(SimEntity& entity, Common::AttackComponent&) override { OnStop(entity); }
    void ReleaseEntityReferences(SimEntity& entity) override;

    // The children's IDs (0 for none), in entry order.
    int32_t ChildrenSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    using EntryMaker = std::function<std::unique_ptr<SpawnEntry>()>;
    ChildSpawner(const ChildSpawnerConfig* config, SimEntity& owner, const EntryMaker& makeEntry);

    void OnCreated(SimEntity& entity) override;

private:
    SimEntity* owner_;
    std::vector<std::unique_ptr<SpawnEntry>> entries_;
    std::vector<Common::ReloadModifierSource*> delayModifiers_;
};

} // namespace Veltor::Yarv2
