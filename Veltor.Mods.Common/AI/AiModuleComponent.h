#pragma once

// The runtime base of the AI modules: a conditional component on the
// participant's own entity that keeps its world and its participant, draws
// its first countdown from the world's local generator each time it becomes
// enabled (a disabled module keeps its countdown), and remembers the base
// and defense cells it is told of. Its state stays out of the sync hash:
// only the commands a module queues reach the other peers.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/AI/AiModule.h"
#include "Veltor.Mods.Common/AI/AiModuleCountdown.h"
#include "Veltor.Mods.Common/AI/PositionListener.h"

#include <cstdint>

namespace Veltor {
class MtRandom;
class ParticipantObject;
class SimulationWorld;
}

namespace Veltor::Common {

class OwnedEntityIndex;

class AiModuleComponent : public ConditionalComponent, public AiModule, public PositionListener {
public:
    SimulationWorld& World() const noexcept { return *world_; }
    SimEntity& Entity() const noexcept { return *entity_; }
    // The owner of the module's entity; NullReferenceError while it has none.
    ParticipantObject& Participant() const;
    // The generator of every AI draw: the world's local one.
    MtRandom& Random() const;

    const AiModuleCountdown& Countdown() const noexcept { return countdown_; }
    PackedCell BaseCell() const noexcept { return baseCell_; }
    PackedCell DefenseCell() const noexcept { return defenseCell_; }

    void BaseCellChanged(PackedCell cell) override { baseCell_ = cell; }
    void DefenseCellChanged(PackedCell cell) override { defenseCell_ = cell; }

    // The cell of an entity drawn from the index; the stored base cell when
    // the index is empty.
    PackedCell RandomBaseCell(const OwnedEntityIndex& index) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    AiModuleComponent(SimEntity& entity, const ConditionalComponentConfig& config);

    // The configured interval the first countdown is drawn below.
    virtual int32_t FirstCountdownInterval() const = 0;
    // Counts down; true when the module decides this tick (the countdown is
    // then reloaded with reload).
    bool CountdownElapsed(int32_t reload) noexcept { return countdown_.Elapse(reload); }
    AiModuleCountdown& MutableCountdown() noexcept { return countdown_; }

    // Overrides call the base first.
    void OnEnabled(SimEntity& entity) override;

private:
    SimulationWorld* world_;
    SimEntity* entity_;
    AiModuleCountdown countdown_;
    PackedCell baseCell_ = PackedCell::Zero;
    PackedCell defenseCell_ = PackedCell::Zero;
};

} // namespace Veltor::Common
