#pragma once

// Holds TransitFlag while its entity is in transit (carried, dropped) and
// judges the landing when the transit ends: on a cell where the entity may
// not stay it plays the special sound and effect when the cell's terrain is
// one of SpecialTerrains, the other ones otherwise, and kills the entity
// (KillOnBadLanding). With a linked entity only a landing on somebody else
// standing on the ground there counts as bad.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class LandingOutcomeConfig final : public ComponentConfig {
public:
    static constexpr const char* DefaultEffectImage = "explosion";
    static constexpr const char* DefaultEffectPalette = "effect";
    static constexpr const char* DefaultSpecialTerrain = "Water";

    DamageKindSet LandingDamageKinds;
    std::string EffectImage = DefaultEffectImage;
    std::optional<std::string> OtherEffectSequence;
    std::string OtherEffectPalette = DefaultEffectPalette;
    std::optional<std::string> OtherSound;
    std::optional<std::string> SpecialEffectSequence;
    std::string SpecialEffectPalette = DefaultEffectPalette;
    std::optional<std::string> SpecialSound;
    std::set<std::string> SpecialTerrains{DefaultSpecialTerrain};
    std::optional<std::string> TransitFlag;
    bool KillOnBadLanding = true;
    // Read by other rules.
    int32_t LandingValue = 13;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class LandingOutcome final : public Object {
public:
    explicit LandingOutcome(const LandingOutcomeConfig& config) : config_(&config) {}

    const LandingOutcomeConfig& Config() const noexcept { return *config_; }
    bool InTransit() const noexcept { return inTransit_; }
    void SetInTransit(bool value) noexcept { inTransit_ = value; }
    int32_t TransitToken() const noexcept { return transitToken_; }
    // Set by whoever carries the entity; only landings on others count then.
    void SetLinkedEntity(std::weak_ptr<SimEntity> entity) {
        linked_ = std::move(entity);
        hasLinked_ = true;
    }

    void BeginTransit(SimEntity& entity);
    void EndTransit(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool IsBadLanding(SimEntity& entity) const;

    const LandingOutcomeConfig* config_;
    std::weak_ptr<SimEntity> linked_;
    bool hasLinked_ = false;
    int32_t transitToken_ = NoFlagToken;
    bool inTransit_ = false;
};

} // namespace Veltor::Common
