#pragma once

// Hurts its entity while it stands on contaminated ground: each time the
// countdown runs out (the first time on the first tick) the level of the
// entity's cell, read through the layer chosen when the entity was made,
// deals DamagePerStep per whole LevelStep, with the world entity as the
// attacker, and the countdown starts again at IntervalTicks. A clean cell,
// or an entity out of the world, leaves the countdown run out, so that the
// cell is read again on the next tick.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamageConfig.h"

#include <cstdint>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Yarv2 {

class CellContaminationLayer;

class ContaminationDamage final : public ConditionalComponentOf<ContaminationDamageConfig>,
                                  public TickingComponent,
                                  public SyncedComponent {
public:
    // The layer is the world entity's first of the configured name (none in
    // a world without it: then the component never deals damage).
    ContaminationDamage(const SimulationWorld& world, const ContaminationDamageConfig& config);

    CellContaminationLayer* Layer() const noexcept { return layer_; }
    int32_t Countdown() const noexcept { return countdown_; }

    void Tick(SimEntity& self) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CellContaminationLayer* layer_;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Yarv2
