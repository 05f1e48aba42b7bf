#pragma once

// Lets an entity jump to a cell its owner picks: the pick is one command
// (see EntityCellTargetMode) whose cell target the component turns into a
// relocation of its own entity, gated by the entity's cooldown. The range
// circle shows around the entity while the pick is made.
//
//     EntityCellTargetComponent:
//         Radius: 8
//         RangeCircleCells: 8
//         Sound: chrono2.aud

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class EntityCellTargetComponentConfig : public ConditionalComponentConfig {
public:
    // How far from where it stands the entity may go, in cells; 0 for as far
    // as the map's search reaches.
    int32_t Radius = 0;
    std::string Sound;
    bool UnloadCargo = false;
    bool RestoreCounters = false;

    bool RangeCircleVisible = true;
    int32_t RangeCircleCells = 0;
    ArgbColor RangeCircleColour{0x80FFFFFFu};
    float RangeCircleWidth = 1.0f;
    ArgbColor RangeCircleBorderColour{0x60000000u};
    float RangeCircleBorderWidth = 3.0f;

    // Checks the Radius (see CheckRadius).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // ContentError naming the setting and the owner for a negative Radius or
    // one beyond the largest cell search radius any grid shape offers.
    void CheckRadius(std::string_view ownerName) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
