#pragma once

// Spreads a flag like a contagion: every IntervalTicks + 1 ticks while
// enabled, with ChancePercent (a roll of 0..99 at most that value), one
// random receiver within Range of the entity's centre gets the flag for the
// rest of its life. Receivers are the entities that carry a
// FlagSpreadReceiver; the own entity may be one.
//
// The roll and then the pick come from the world's shared generator, over
// the world's circle query in its order; with no receiver in range only the
// roll is drawn.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class RandomFlagSpreadConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName = "spread";
    int32_t ChancePercent = 5;
    // World units.
    int32_t Range = 3072;
    int32_t IntervalTicks = 5;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RandomFlagSpread final : public ConditionalComponent, public TickingComponent {
public:
    explicit RandomFlagSpread(const RandomFlagSpreadConfig& config)
        : ConditionalComponent(&config), config_(config), countdown_(config.IntervalTicks) {}

    void Tick(SimEntity& entity) override;
    int32_t Countdown() const noexcept { return countdown_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RandomFlagSpreadConfig& config_;
    int32_t countdown_;
};

// Marks an entity as one that a RandomFlagSpread may pass its flag to.
class FlagSpreadReceiverConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagSpreadReceiver final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
