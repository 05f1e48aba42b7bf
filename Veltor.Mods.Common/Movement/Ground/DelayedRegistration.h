#pragma once

// Lets an idle entity roam (see DelayedRegistrationConfig). The idle delay
// is drawn from the world's shared generator when the component is made and
// again whenever the entity becomes idle; it runs down on idle ticks only,
// and keeps running below zero while picks fail, so a failing entity tries
// again on every idle tick. Each pick draws a facing 0..254 from the shared
// generator. The plain roaming step is the mover's move to the cell;
// variants do more on the way.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistrationConfig.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Common {

class GroundMover;
class GroundMoverConfig;

class DelayedRegistration : public ConditionalComponent, public BecameIdleListener, public IdleTickListener {
public:
    // Draws the first delay from the generator (the world's shared one):
    // the generator's ArgumentOutOfRangeError for reversed delays.
    DelayedRegistration(const DelayedRegistrationConfig& config, MtRandom& sharedRandom);

    const DelayedRegistrationConfig& RoamingConfig() const noexcept { return *config_; }
    // Null while the entity has no ground mover.
    GroundMover* Mover() const noexcept { return mover_; }
    const GroundMoverConfig* MoverConfig() const noexcept { return moverConfig_; }
    int32_t Countdown() const noexcept { return countdown_; }
    int32_t Misses() const noexcept { return misses_; }
    int32_t CurrentRadius() const noexcept { return currentRadius_; }

    virtual void RestartCountdown(SimEntity& entity);
    virtual void TickIdle(SimEntity& entity);
    // A cell CurrentRadius cells away in a drawn facing, or none for a
    // cell off the map or of a terrain to avoid.
    std::optional<PackedCell> PickTarget(SimEntity& entity);
    // The roaming step to the picked cell: the mover's move to it.
    virtual void RoamTo(SimEntity& entity, PackedCell cell);

    void BecameIdle(SimEntity& entity) override { RestartCountdown(entity); }
    void IdleTick(SimEntity& entity) override { TickIdle(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const DelayedRegistrationConfig* config_;
    const GroundMoverConfig* moverConfig_ = nullptr;
    GroundMover* mover_ = nullptr;
    int32_t countdown_;
    int32_t misses_ = 0;
    int32_t currentRadius_;
};

} // namespace Veltor::Common
