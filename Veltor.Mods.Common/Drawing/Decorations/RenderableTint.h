#pragma once

// The render modifier of a RenderableTintConfig: after each renderable that
// can be tinted (and takes part in flashes) it adds a copy with the tint
// (R, G, B of the colour over 255, tint mode 2 added) at the colour's alpha.
// While disabled the renderables pass unchanged.

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Mods.Common/Drawing/Decorations/RenderableTintConfig.h"

#include <cstdint>

namespace Veltor::Common {

class RenderableTint final : public ConditionalComponentOf<RenderableTintConfig>, public RenderModifier {
public:
    static constexpr int32_t TintMode = 2;

    explicit RenderableTint(const RenderableTintConfig* config);

    Float3Vector TintRgb() const noexcept { return tintRgb_; }
    float TintAlpha() const noexcept { return tintAlpha_; }

    RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                     RenderableList renderables) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Float3Vector tintRgb_;
    float tintAlpha_;
};

} // namespace Veltor::Common
