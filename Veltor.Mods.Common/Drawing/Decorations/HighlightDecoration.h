#pragma once

// An entity's selection brackets in a colour the caller picks, drawn when an
// aiming mode highlights what its ability would affect. An entity with a
// screen outline (ScreenRectDecoration) gets the six isometric brackets of
// its raised outline (the primary one, or the secondary one when the
// primary lies flat); any other entity the four box brackets around the
// union of its screen render rectangles. Nothing for an entity that is out
// of the world, dead, or has no extent on the screen.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ColouredDecorationSource.h"

namespace Veltor::Common {

struct OutlineView;

class HighlightDecoration final : public Object, public ColouredDecorationSource {
public:
    RenderableList ColouredDecorations(const SimEntity& entity, WorldRenderer& renderer, ArgbColor colour) override;
    // The same through the view's parts; NullReferenceError without a
    // projection.
    static RenderableList Highlight(const SimEntity& entity, const OutlineView& view, ArgbColor colour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
