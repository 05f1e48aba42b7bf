#pragma once

// Keeps a flyer inside a band of distances around a moving target for as
// long as it runs: out of the band it flies back in; inside it a hovering
// flyer waits and any other flies straight on. It ends inside the band only
// when the target is lost and it follows where it was last seen.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AirMover;

class FlyFollowTargetAction final : public EntityAction, public TargetLineSource {
public:
    // InvalidCastError naming the entity when it has no flying mover.
    FlyFollowTargetAction(SimEntity& entity, CommandTarget target, int32_t minimumRange, int32_t maximumRange,
                          std::optional<Int3Position> initialTargetPosition = std::nullopt,
                          std::optional<ArgbColor> lineColour = std::nullopt);

    const CommandTarget& EffectiveTarget() const noexcept { return useRememberedTarget_ ? rememberedTarget_ : target_; }
    bool MovingIntoBand() const noexcept { return movingIntoBand_; }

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
    int32_t minimumRange_;
    int32_t maximumRange_;
    std::optional<ArgbColor> lineColour_;
    bool useRememberedTarget_ = false;
    bool movingIntoBand_ = false;
};

} // namespace Veltor::Common
