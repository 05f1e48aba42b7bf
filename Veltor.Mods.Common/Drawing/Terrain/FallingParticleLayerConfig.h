#pragma once

// Weather drawn over the view: falling particles with gusting wind. See
// FallingParticleLayer. Pairs are ranges to draw from: integer pairs from
// the first up to (not including) the second, ParticleSize including it,
// float pairs first + r (second - first) with r in [0, 1).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class FallingParticleLayerConfig : public ConditionalComponentConfig {
public:
    // Wind speeds in pixels per tick; gusts move between neighbours.
    std::vector<int32_t> WindLevels = {-5, -3, -1, 0, 1, 3, 5};
    std::vector<int32_t> GustInterval = {150, 550};
    std::vector<int32_t> ParticleSize = {1, 3};
    std::vector<int32_t> DriftRange = {-1, 1};
    std::vector<float> FallSpeed = {2.5f, 5.0f};
    std::vector<float> SwaySpeed = {2.5f, 3.5f};
    std::vector<float> SwayStep = {0.0025f, 0.06f};
    std::vector<float> SwayLimit = {1.0f, 1.5f};
    std::vector<ArgbColor> ParticleColours = {ArgbColor(0xFFECECEC), ArgbColor(0xFFE4E4E4), ArgbColor(0xFFD0D0D0),
                                              ArgbColor(0xFFBCBCBC)};
    // Particles per 10000 square pixels of the view.
    int32_t ParticleDensity = 8;
    bool ChangingWind = true;
    bool InstantWindChange = false;
    // False draws streaks.
    bool DrawSquares = true;
    uint8_t StreakAlpha = 200;
    int32_t FadeOutTicks = 1000;
    int32_t FadeInTicks = 1000;
    // Share of the particles shown at the start, 0..100.
    int32_t StartPercent = 100;

    // ContentError for a range that is not a pair, or no colours or wind
    // levels.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
