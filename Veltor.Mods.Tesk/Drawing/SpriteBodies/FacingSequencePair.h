#pragma once

// A facing body with a second animation drawn 87 depth units behind it.
// At every tick the facing picks a pair: (PrimaryLow, SecondaryLow) below
// angle 513, (PrimaryHigh, SecondaryHigh) from 513 on. The body switches to
// the primary sequence (its damage-state variant) and the second animation
// to the secondary one whenever they show something else, each keeping its
// frame position.

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePairConfig.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltor {
class OffsetAnimation;
class SpriteAnimation;
} // namespace Veltor

namespace Veltor::Tesk {

class FacingSequencePair : public Common::FacingBodyAnimation {
public:
    static constexpr int32_t HighFrom = 513;
    static constexpr int32_t SecondaryDepth = -87;

    // ArgumentError when Body names no body of the entity before this one.
    FacingSequencePair(EntityInitContext& init, const FacingSequencePairConfig& config);
    ~FacingSequencePair() override;

    const FacingSequencePairConfig& Settings() const noexcept { return *settings_; }
    SpriteAnimation& Secondary() const noexcept { return *secondary_; }
    // The other body Body names; null when Body is empty.
    Common::BodyAnimation* Matched() const noexcept { return matched_; }

    // The (primary, secondary) names for an angle.
    std::pair<const std::string&, const std::string&> PairFor(TurnAngle facing) const;

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FacingSequencePairConfig* settings_;
    SpriteAnimation::FacingSource facing_;
    Common::BodyAnimation* matched_ = nullptr;
    std::unique_ptr<SpriteAnimation> secondary_;
    std::unique_ptr<OffsetAnimation> placedSecondary_;
    // What the second animation was last told to show.
    std::string secondaryShown_;
};

} // namespace Veltor::Tesk
