#pragma once

// A sprite body that behaves as SpriteBody in every respect (a lookup of
// the entity's SpriteBody finds it) and has one query of its own that
// always answers the shared empty renderable list.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

namespace Veltor::Common {

class SpriteBodyVariant final : public SpriteBody {
public:
    using SpriteBody::SpriteBody;

    const RenderableList& ForegroundRenderables() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
