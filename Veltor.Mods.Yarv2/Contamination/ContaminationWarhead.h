#pragma once

// A warhead that hurts nobody itself but contaminates the ground around the
// impact: for each ring i (Range[i] world units, rounded to whole cells) it
// adds to every cell of the ring's circle Level percent of the falloff at
// the cell centre's distance from the impact, capped at MaxLevel (scaled by
// the ring's Falloff[i] unless ScaleCapByFalloff is off). The falloff runs
// piecewise linear through the (Range, Falloff) points and is 0 from the
// last point on. A cell inside several rings' circles is added to once per
// ring. The level goes to the world's contamination layer named LayerName.
//
//     Warhead@ground: Contamination
//         Falloff: 100, 50
//         Range: 0, 1c0
//         Level: 100

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Mods.Yarv2/Contamination/BuiltInRuleNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class CellContaminationLayer;

class ContaminationWarhead final : public WarheadDefinition, public RuleSetLoadedHook {
public:
    std::vector<int32_t> Falloff{BuiltInRuleNames::ContaminationFalloff.begin(),
                                 BuiltInRuleNames::ContaminationFalloff.end()};
    std::string LayerName{BuiltInRuleNames::ContaminationLayer};
    // Unset: one ring per Falloff entry, Spread apart from 0.
    std::optional<std::vector<WorldLength>> Range;
    WorldLength Spread{1024};
    bool ScaleCapByFalloff = true;
    int32_t Level = 100;
    int32_t MaxLevel = 500;

    // Fills an unset Range; ContentError for a Range whose length is
    // neither 1 nor that of Falloff, or whose entries decrease.
    void Validate();
    void RulesLoaded() override { Validate(); }
    // ContentError unless the rules' world has exactly one contamination
    // layer named LayerName.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    // Contaminates around the target; a rise of any cell's level counts as
    // the firer's contamination in the match's activity.
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;
    // Contaminates the rings around the position in the world; true when
    // some cell's level rose.
    bool Impact(Int3Position position, SimulationWorld& world) const;
    // The falloff percentage at a distance in world units: 0 with fewer
    // than two rings and from the last ring on; a distance below the first
    // ring extends the first segment (of zero width, it answers Falloff[0]).
    int32_t FalloffAt(int32_t distance) const;
    // Adds Level x falloff / 100 to the cell, capped by MaxLevel (scaled by
    // the ring's falloff when ScaleCapByFalloff); both held at the int32
    // limits where they would not fit. True when the level rose.
    bool AddToCell(PackedCell cell, int32_t falloff, int32_t ringFalloff, CellContaminationLayer& layer) const;
    // A ring's radius in whole cells: range / 1024 rounded half to even.
    static int32_t RingRadius(int32_t range) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
