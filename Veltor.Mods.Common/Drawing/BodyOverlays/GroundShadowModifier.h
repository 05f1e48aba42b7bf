#pragma once

// Gives an entity a shadow on the ground made from its own renderables:
// before them it puts a copy of each that is not a decoration and can be
// tinted, tinted with the shadow colour (tint mode 2 added) at its alpha,
// lowered by the entity's height above the terrain and moved by the shadow
// offset, with the source's depth offset plus that height plus ZOffset, as
// a decoration. The entity's screen bounds gain each rectangle moved the
// same way. While disabled both pass unchanged.

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifierConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class GroundShadowModifier final : public ConditionalComponentOf<GroundShadowModifierConfig>, public RenderModifier {
public:
    static constexpr int32_t TintMode = 2;

    explicit GroundShadowModifier(const GroundShadowModifierConfig& config);

    Float3Vector ShadowTint() const noexcept { return tint_; }
    float ShadowAlpha() const noexcept { return alpha_; }

    RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                     RenderableList renderables) const override;
    std::vector<IntRect> ModifyScreenBounds(const SimEntity& entity, const WorldProjection& projection,
                                            std::vector<IntRect> bounds) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The shadow offset lowered by the entity's height above the terrain.
    Int3Offset ShadowShift(int32_t height) const;

    Float3Vector tint_;
    float alpha_;
};

} // namespace Veltor::Common
