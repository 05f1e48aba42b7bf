#pragma once

// The spawner whose entries carry a spawn offset and whose children may be
// told their parent (AttachParent). As ChildSpawner otherwise, with these
// differences: its children carry an OffsetChildLink, a child leaves turned
// by the parent's whole orientation rather than by its facing, and the
// component may be paused by its second condition.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Yarv2/Children/ChildLossListener.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetSpawnEntry.h"

#include <memory>
#include <span>
#include <vector>

namespace Veltor::Common {
class ReloadModifierSource;
}

namespace Veltor::Yarv2 {

class OffsetChildSpawner : public ConditionalComponentOf<OffsetChildSpawnerConfig, Common::TwoConditionComponent>,
                           public Common::KilledListener,
                           public Common::DeathListener,
                           public OwnerChangedListener,
                           public EntityDisposingListener,
                           public Common::AttackListener,
                           public EntityReferenceHolder,
                           public ChildLossListener,
                           public SyncedComponent {
public:
    OffsetChildSpawner(const OffsetChildSpawnerConfig* config, SimEntity& owner);

    SimEntity& Owner() const noexcept { return *owner_; }
    std::span<const std::unique_ptr<OffsetSpawnEntry>> Entries() const noexcept { return entries_; }

    void Replenish(SimEntity& parent);
    OffsetSpawnEntry* PickEntryToReplenish();
    // InvalidOperationError when the entry's child still lives.
    virtual void SpawnChild(SimEntity& parent, OffsetSpawnEntry& entry);
    virtual void InitEntry(std::shared_ptr<SimEntity> child, OffsetSpawnEntry& entry);
    virtual void ReleaseChild(SimEntity& parent, SimEntity& child, Int3Position spawnPosition);
    void OnChildLost(SimEntity& parent, SimEntity& child) override;
    void OnStop(SimEntity& parent);
    int32_t ScaledDelay(int32_t ticks) const;

    // The parent's death, told by its health, or without one by the kill.
    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override { Killed(entity, event.Attacker); }
    void Killed(SimEntity& entity, SimEntity* attacker) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // As for ChildSpawner: the children in no world go with the parent;
    // those out in the world have had their fate and stay.
    void Disposing(SimEntity& entity) override;
    // The parent's attack stopped: its children stop too.
    void AttackStarted(SimEntity&, Common::AttackComponent&) override {}
    void AttackStopped(SimEntity& entity, Common::AttackComponent&) override { OnStop(entity); }
    void ReleaseEntityReferences(SimEntity& entity) override;

    int32_t ChildrenSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    SimEntity* owner_;
    std::vector<std::unique_ptr<OffsetSpawnEntry>> entries_;
    std::vector<Common::ReloadModifierSource*> delayModifiers_;
};

} // namespace Veltor::Yarv2
