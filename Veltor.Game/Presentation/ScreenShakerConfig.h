#pragma once

// The world component that shakes the view (ScreenShaker): the bounds of
// the summed per-axis multiplier of its effects.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Float2Vector.h"

#include <memory>

namespace Veltor {

class ScreenShaker;

class ScreenShakerConfig : public ComponentConfig {
public:
    Float2Vector MinMultiplier{-3.0f, -3.0f};
    Float2Vector MaxMultiplier{3.0f, 3.0f};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // A new shaker that keeps a copy of this configuration.
    std::unique_ptr<ScreenShaker> Create() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
