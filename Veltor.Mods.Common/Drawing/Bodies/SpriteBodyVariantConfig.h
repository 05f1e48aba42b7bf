#pragma once

// A sprite body configured like SpriteBody, whose component also answers
// ForegroundRenderables with nothing (see SpriteBodyVariant).

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"

namespace Veltor::Common {

class SpriteBodyVariantConfig final : public SpriteBodyConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
