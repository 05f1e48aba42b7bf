#pragma once

// A body animation at the frame of its sequence (in the damage-state
// variant) that the entity's ammunition pool's fill gives, asked at every
// tick. One-shot sequences end on it again, and so does the intro.

#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include <cstdint>

namespace Veltor::Common {

class AmmoPool;

class AmountFrameBody : public BodyAnimation {
public:
    // ArgumentError without an ammunition pool (or a sprite body) before it.
    AmountFrameBody(EntityInitContext& init, const AmountFrameBodyConfig& config);

    const AmmoPool& Holder() const noexcept { return *holder_; }
    int32_t FrameIndex() const;

    void ShowAmount(SimEntity& entity);
    void StartBody(SimEntity& entity) override;
    void ReturnToDefault(SimEntity& entity) override { ShowAmount(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AmmoPool* holder_;
};

} // namespace Veltor::Common
