#pragma once

// The rules of a shot that has no flight: it lands on its first tick.
// Rules name it "InstantImpact".

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"

#include <cstdint>

namespace Veltor::Common {

class InstantImpactProjectileConfig final : public ProjectileDefinition {
public:
    WorldLength Inaccuracy{};
    int32_t InaccuracyKind = 0;
    // Cut short by the first entity on the way that blocks the firer's shots.
    bool Blockable = false;
    // Width of the blocking test.
    WorldLength Width{1};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError for an inaccuracy kind outside 0..2.
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
