#pragma once

// The rules of one contamination layer of the world: a level per map cell
// that warheads raise, that decays by a share every UpdateInterval ticks
// and that is drawn as a tinted quad over each contaminated cell. Layers
// are told apart by Name.
//
//     CellContaminationLayer:
//         Name: contamination
//         Colour: FF00FF00
//         HalfLife: 150

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Mods.Yarv2/Contamination/BuiltInRuleNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class CellContaminationLayerConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string Name{BuiltInRuleNames::ContaminationLayer};
    // The tint of the drawn cells; its alpha is not used.
    ArgbColor Colour{0xFF00FF00u};
    // The cap of the level that is read and drawn.
    int32_t MaxLevel = 500;
    // Ticks between two decay steps of a cell.
    int32_t UpdateInterval = 15;
    int32_t MinAlpha = 4;
    int32_t MaxAlpha = 64;
    // The decay time constant in ticks.
    int32_t HalfLife = 150;
    int32_t DepthOffset = 512;
    // 1: about ln 2 of the level per half life; 0: half of it; any other
    // value: one level per step.
    int32_t DecayMode = 1;

    // Per mille of a cell's level lost in each decay step.
    int32_t DecayFactor() const;
    // Alpha units (of 255) per level above the first.
    int32_t AlphaScale() const;

    // ContentError naming the entity type for values the layer would divide
    // by zero with, or that make no sense to decay with: a HalfLife below 1
    // in modes 0 and 1 (a negative one would grow the levels), a MaxLevel
    // below 2.
    void Validate(std::string_view entityType) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
