#pragma once

// Damage over rings around the impact: every valid entity within the last
// ring takes Damage times the falloff percentage at its distance,
// interpolated between the rings. The rings are Range, or Spread apart
// (0, Spread, 2 Spread, ...) one per Falloff entry when Range is empty.
// Rules name it "AreaDamage".

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Combat/Warheads/DamageImpact.h"

#include <vector>

namespace Veltor::Common {

class AreaDamageImpact final : public DamageImpact {
public:
    enum class DistanceKind : int32_t {
        HitShapeEdge = 0,   // the edge of the nearest hit shape
        TargetPosition = 1, // the nearest target position
        CenterPosition = 2, // the entity's centre
    };

    std::vector<int32_t> Falloff{100, 37, 14, 5, 0};
    std::vector<int32_t> Range;
    WorldLength Spread{43};
    int32_t Distance = 0; // a DistanceKind; other values measure 0

    // PrepareRanges.
    void RulesLoaded() override { PrepareRanges(); }
    // ContentError for a Range that holds neither one value nor one per
    // Falloff entry, a Range value below the one before, or no rings at all
    // (no Range and no Falloff).
    void PrepareRanges();
    // The percentage at the distance: 0 with fewer than two rings or beyond
    // the last; below the first ring the first segment goes on. Between two
    // equal rings the segment's first entry.
    int32_t FalloffAt(int32_t distance) const;
    const std::vector<int32_t>& EffectiveRanges() const noexcept { return effectiveRanges_; }

    void DoImpactAt(Int3Position position, SimEntity& source, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t DistanceOf(const SimEntity& entity, Int3Position position, int32_t edgeDistance) const;

    std::vector<int32_t> effectiveRanges_;
};

} // namespace Veltor::Common
