#pragma once

// Runs a ParticipantRepairConfig. Repairers are kept in the order they
// joined; one that stopped playing, or that the owner no longer counts as
// an ally, is dropped at the next step. A step nobody could pay for is
// tried again on the next tick.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepairConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class Health;

class ParticipantRepair final : public ConditionalComponentOf<ParticipantRepairConfig>,
                                public TickingComponent,
                                public SyncedComponent {
public:
    ParticipantRepair(const ParticipantRepairConfig* config, SimEntity& entity);

    // Joins the participant, or lets it leave when it repairs already.
    void ToggleRepairBy(SimEntity& entity, ParticipantObject& participant);
    void Tick(SimEntity& entity) override;

    const std::vector<ParticipantObject*>& Repairers() const noexcept { return repairers_; }
    bool IsFunded() const noexcept { return isFunded_; }
    void SetFunded(bool funded) noexcept { isFunded_ = funded; }
    int32_t StepCountdown() const noexcept { return stepCountdown_; }
    // XOR over the repairers of their own entity's ID * 0x5670000.
    int32_t SyncHash() const noexcept;

    // Whether the structure still takes the participant's help.
    bool KeepsRepairer(const SimEntity& entity, const ParticipantObject& participant) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void UpdateFlagTokens(SimEntity& entity);
    void Notify(SimEntity& entity, ParticipantObject& hearer, const std::string& sound, const std::string& notice);

    Health* health_ = nullptr;
    std::vector<int32_t> flagTokens_;
    std::vector<ParticipantObject*> repairers_;
    int32_t stepCountdown_ = 0;
    bool isFunded_ = false;
};

} // namespace Veltor::Common
