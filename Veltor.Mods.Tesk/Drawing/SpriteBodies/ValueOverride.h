#pragma once

// A facing body that keeps the entity's model frame on the facing count of
// what it shows: after it starts and after each damage-state change, the
// frame's count becomes Value (0 or more) or else the facings of the
// body's current sequence. Without a model frame it is a plain facing body.

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ValueOverrideConfig.h"

namespace Veltor::Common {
class ModelFrameView;
}

namespace Veltor::Tesk {

class ValueOverride : public Common::FacingBodyAnimation {
public:
    ValueOverride(EntityInitContext& init, const ValueOverrideConfig& config);

    // The count the frame is given now; none before the body shows a sequence.
    std::optional<int32_t> Count() const;

    void StartBody(SimEntity& entity) override;
    void OnDamageStateChanged(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ApplyCount(const SimEntity& entity);

    const ValueOverrideConfig* settings_;
};

} // namespace Veltor::Tesk
