#pragma once

// An entity that a ControlSource can take over. Linked, it switches to its
// master's owner (remembering the owner it had before the first capture as
// its home owner) and holds ControlledFlag. Control ends when the master
// lets it go (Revert: back to the home owner, or to the FallbackOwner
// participant once the home owner has lost; with no such participant it
// stays with the home owner), when this entity dies or is disposed of,
// when its owner changes by other means (it keeps that owner), or when
// this component is disabled (Revert). The master hears of every end at
// the end of the frame, so that its list shrinks then.
//
// The owner changes this component makes are marked for the rest of their
// frame, so that their own owner-changed notice does not end control.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Yarv2/Control/ControlledEntityConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Yarv2 {

class ControlledEntity final : public ConditionalComponentOf<ControlledEntityConfig>,
                               public Common::DeathListener,
                               public EntityDisposingListener,
                               public OwnerChangedListener,
                               public SyncedComponent {
public:
    explicit ControlledEntity(const ControlledEntityConfig& config) : ConditionalComponentOf(&config) {}

    // Null while free, or once the master is gone.
    std::shared_ptr<SimEntity> Master() const;
    void SetMaster(SimEntity* master);
    // Null before the first capture.
    ParticipantObject* HomeOwner() const noexcept { return homeOwner_; }
    bool ChangingOwner() const noexcept { return changingOwner_; }
    int32_t Token() const noexcept { return token_; }

    void Link(SimEntity& self, SimEntity& master);
    void Revert(SimEntity& self);
    // Drops the link without touching the owner; nothing for a null master.
    void ClearMaster(SimEntity& self, SimEntity* master);

    void OnKilled(SimEntity& self, const Common::DamageEvent&) override { ClearMaster(self, Master().get()); }
    void Disposing(SimEntity& self) override { ClearMaster(self, Master().get()); }
    void OwnerChanged(SimEntity& self, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    // The home owner's and the master's IDs, the marker and the token.
    int32_t ControlledSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    void PlaySound(SimEntity& self, const std::vector<std::string>& sounds) const;
    void EndOwnerChangeAtFrameEnd(SimEntity& self);

    ParticipantObject* homeOwner_ = nullptr;
    std::weak_ptr<SimEntity> master_;
    bool changingOwner_ = false;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Yarv2
