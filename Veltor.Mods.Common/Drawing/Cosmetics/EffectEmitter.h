#pragma once

// Releases cosmetic spread effects (smoke, sparks) from its entity at
// random intervals: from the entity's centre plus an offset chosen once per
// component, each after a delay and with a facing drawn from the world's
// clock-seeded generator, so the emissions stay out of the synchronised
// state. Only the offset comes from the shared generator, once, when the
// component is made. With a positive TickLimit it runs only for that many
// ticks after each Reset, and not at all before the first.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Effects/SpreadSpawnTask.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class FacingMover;

class EffectEmitterConfig final : public ConditionalComponentConfig {
public:
    // Each effect's lifetime is drawn from it; must be given.
    std::vector<int32_t> LifetimeRange;
    // Drawn once per component, from the shared generator.
    std::vector<Int3Offset> OffsetRange{Int3Offset::Zero};
    // The effects' drift speed and rise.
    std::vector<WorldLength> SpreadRangeA{WorldLength::Zero};
    std::vector<WorldLength> SpreadRangeB{WorldLength::Zero};
    // Ticks between emissions, drawn per emission.
    std::vector<int32_t> DelayRange{1};
    std::string ImageName = "smoke";
    std::vector<std::string> SequenceNames{"idle"};
    std::string PaletteName = "effect";
    // Above 0: ticks the emitter runs after each Reset; otherwise unlimited.
    int32_t TickLimit = -1;
    // Otherwise the entity's facing, when it has a facing mover.
    bool RandomFacing = true;
    // The effects' turn spread and the ticks between their turns.
    int32_t EffectPairA = 0;
    int32_t EffectPairB = 4;
    // The owner's name follows the palette name.
    bool OwnerPalette = false;

    // ContentError naming the field for a range whose upper bound lies
    // below its lower one.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class EffectEmitter final : public ConditionalComponentOf<EffectEmitterConfig>, public TickingComponent {
public:
    // Draws the offset from the world's shared generator; Validate's error
    // for a bad configuration.
    EffectEmitter(SimEntity& entity, const EffectEmitterConfig& config);

    Int3Offset Offset() const noexcept { return offset_; }
    int32_t Countdown() const noexcept { return countdown_; }
    int32_t Remaining() const noexcept { return remaining_; }

    // Starts the TickLimit window.
    void Reset() noexcept { remaining_ = Config().TickLimit; }
    // Counts down and, when the delay ran out, queues one emission for the
    // end of the frame; nothing out of the world or while disabled.
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Takes the entity's facing mover, when it has one.
    void OnCreated(SimEntity& entity) override;

private:
    SpreadSpawnSettings settings_;
    const FacingMover* facing_ = nullptr;
    Int3Offset offset_;
    int32_t countdown_ = 0;
    int32_t remaining_ = 0;
};

} // namespace Veltor::Common
