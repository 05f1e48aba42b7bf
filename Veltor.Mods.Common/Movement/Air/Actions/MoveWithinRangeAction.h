#pragma once

// Flies an entity towards a target until it is close enough, or until it
// lies in a band of distances around the target. It follows the target as
// its owner sees it and heads for where it was last seen when it is lost;
// it gives up when it circles near the target without getting closer.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Support/Collections/RingBuffer.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AirMover;

class MoveWithinRangeAction final : public EntityAction, public TargetLineSource {
public:
    // How many of the last flying ticks the stuck test looks back over.
    static constexpr int32_t RecentTicks = 5;
    // Far enough to never end a leg on its maximum: longer than any map's
    // diagonal. Legs that only mean to leave a minimum range use it.
    static constexpr int32_t UnboundedRange = 1 << 23;

    // InvalidCastError naming the entity when it has no flying mover.
    MoveWithinRangeAction(SimEntity& entity, CommandTarget target,
                          std::optional<Int3Position> initialTargetPosition = std::nullopt,
                          std::optional<ArgbColor> lineColour = std::nullopt);
    static std::shared_ptr<MoveWithinRangeAction> WithRange(SimEntity& entity, CommandTarget target, int32_t range,
                                                            std::optional<Int3Position> initialTargetPosition = {},
                                                            std::optional<ArgbColor> lineColour = {});
    static std::shared_ptr<MoveWithinRangeAction> WithBand(SimEntity& entity, CommandTarget target, int32_t minimum,
                                                           int32_t maximum,
                                                           std::optional<Int3Position> initialTargetPosition = {},
                                                           std::optional<ArgbColor> lineColour = {});

    // Below 1: the band never ends the action.
    int32_t MaximumRange = 0;
    // Below 1: no minimum.
    int32_t MinimumRange = 0;
    // Read only by the stuck test.
    int32_t CloseEnoughRange = 0;

    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& RememberedTarget() const noexcept { return rememberedTarget_; }
    bool UseRememberedTarget() const noexcept { return useRememberedTarget_; }
    const CommandTarget& EffectiveTarget() const noexcept { return useRememberedTarget_ ? rememberedTarget_ : target_; }

    std::vector<CommandTarget> Targets() const override { return {target_}; }
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    AirMover& mover_;
    CommandTarget target_;
    CommandTarget rememberedTarget_;
    RingBuffer<Int3Position> recentPositions_;
    std::optional<ArgbColor> lineColour_;
    bool useRememberedTarget_ = false;
};

// Where a target was last seen, for the actions that follow one: its centre
// when the entity's owner sees it (or it is terrain or an image), else the
// initial position given, else nothing.
CommandTarget InitialRememberedTarget(const SimEntity& entity, const CommandTarget& target,
                                      std::optional<Int3Position> initialTargetPosition);

// One tick of following a target: the target as the entity's owner now sees
// it, and where an entity target was seen. UseRemembered: the live target
// changed or is no longer valid, so the remembered place is followed.
struct TargetRefresh {
    bool Changed;
    bool UseRemembered;
};
TargetRefresh RefreshFollowedTarget(const SimEntity& entity, CommandTarget& target, CommandTarget& remembered);

} // namespace Veltor::Common
