#pragma once

// A constant colour multiplier over the whole screen: each channel times
// TintAmbient (see ScreenTintEffect).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ScreenTintEffectConfig final : public ComponentConfig {
public:
    float TintRed = 1.0f;
    float TintGreen = 1.0f;
    float TintBlue = 1.0f;
    float TintAmbient = 1.0f;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
