#pragma once

// Leaves an entity where its entity died. A death that passes the chance
// and the damage kinds remembers the killer's owner; when the dead entity
// is then disposed, the remains are put together from its cell (plus the
// offset), centre, owner and faction, what its components add and the
// kind they may put in place of the configured one, and made at the end
// of the frame. A death without an attacker leaves nothing, and so does a
// named owner that no participant of the match has (that is logged).

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Spawners/RemainsSpawnComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class RemainsSpawnComponent final : public ConditionalComponentOf<RemainsSpawnComponentConfig>,
                                    public DeathListener,
                                    public EntityDisposingListener {
public:
    // faction: the faction value of the entity's creation values, or empty
    // for its owner's faction.
    RemainsSpawnComponent(const RemainsSpawnComponentConfig& config, std::string faction);

    const std::string& FactionName() const noexcept { return faction_; }
    ParticipantObject* KillerOwner() const noexcept { return killerOwner_; }
    bool SpawnEnabled() const noexcept { return enabled_; }

    void OnKilled(SimEntity& entity, const DamageEvent& event) override;
    // The removal that leaves the remains: the entity's disposal, which
    // comes after its death and while its cell, centre, owner and
    // components can still be read.
    void OnRemoved(SimEntity& entity);
    void Disposing(SimEntity& entity) override { OnRemoved(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    // The owner of the remains, adding the effective owner where the rule
    // asks; null when a named participant is missing.
    ParticipantObject* RemainsOwner(SimEntity& entity, TypeIndexedSet& inits) const;

    std::string faction_;
    ParticipantObject* killerOwner_ = nullptr;
    bool enabled_ = true;
};

} // namespace Veltor::Common
