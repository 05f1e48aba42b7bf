#pragma once

// Removes its entity (or kills it, through its health when it has one) a
// number of ticks after it is enabled, drawn from DelayRange with the
// world's shared generator when the component is made: a delay of n removes
// at the end of the (n + 1)th tick it counts. It counts only while the
// entity is alive, in the world and on the map; a removal that does not end
// the entity comes again on every later tick. The removal raises
// RemovalFlag first, for good.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class DelayedRemovalConfig final : public ConditionalComponentConfig {
public:
    std::vector<int32_t> DelayRange{0};
    DamageKindSet RemovalDamageKinds;
    std::string RemovalFlag;
    bool RemoveWithoutDeath = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class DelayedRemoval final : public ConditionalComponent, public TickingComponent, public AddedToWorldListener {
public:
    DelayedRemoval(SimulationWorld& world, const DelayedRemovalConfig& config);

    int32_t Countdown() const noexcept { return countdown_; }

    void Tick(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void Remove(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;

private:
    void QueueRemoval(SimEntity& entity);

    const DelayedRemovalConfig* config_;
    int32_t countdown_;
    int32_t flagToken_ = NoFlagToken;
};

} // namespace Veltor::Common
