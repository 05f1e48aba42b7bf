#pragma once

// The decoration host (see DecorationHost) that measures its entity by its
// screen outline: the selection box is brackets along the outline, the
// status bars lie along its slanted top, and decorations are placed by
// named anchors of the outline (the secondary outline of the entity's
// ScreenRectDecoration, six points: 0 top, 1 upper left, 2 lower left,
// 3 bottom, 4 lower right, 5 upper right):
//
//     TopLeft      point 1          offset ( ox,  oy)
//     TopRight     point 5          offset (-ox,  oy)
//     BottomLeft   point 2          offset ( ox, -oy)
//     BottomRight  point 4          offset (-ox, -oy)
//     Top          the x halfway from point 1 to point 5, the y of point 1
//                                   offset (  0,  oy)
//     any other    the centre of the outline's rectangle, offset (0, 0)
//
// so that an offset always moves a decoration inward. Halves truncate
// toward zero. An outline of fewer than six points (a flat outline has
// four) has no corners: every anchor of it is the rectangle's centre.
//
// The sequences are lazy: the outline is measured at their first step, and
// each pass measures it afresh. The draw items are the outline's slanted
// status bars (IsometricBarsItem) and its brackets (IsometricBracketsItem)
// over this component's entity.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityBarsSubject.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class AnchoredBoundsSequence;
class AnchoredItemSequence;

class AnchoredDecoration final : public DecorationHost {
public:
    // The entity, the configuration and the outline component must outlive
    // the decoration.
    AnchoredDecoration(const SimEntity& entity, const AnchoredDecorationConfig& config,
                       const ScreenRectDecoration& boundsProvider);

    const AnchoredDecorationConfig& Config() const noexcept { return *config_; }
    const ScreenRectDecoration& BoundsProvider() const noexcept { return *boundsProvider_; }
    // What the bar items read of the entity.
    const EntityBarsSubject& Subject() const noexcept { return subject_; }

    // The outline the anchors are taken from.
    Polygon Bounds(const SimEntity& entity, const OutlineView& view) const;

    Int2Pair AnchorPoint(const SimEntity& entity, const OutlineView& view, std::string_view anchor) const;
    Int2Pair AnchorPoint(const SimEntity& entity, const WorldRenderer& renderer, std::string_view anchor) const;
    static Int2Pair AnchorOffset(std::string_view anchor, Int2Pair offset) noexcept {
        return DecorationMarginOffset(anchor, offset);
    }
    // The anchor point in the view's pixels, moved by the anchor's offset.
    Int2Pair Position(const SimEntity& entity, const WorldRenderer& renderer, std::string_view anchor,
                      Int2Pair offset) const;

    // The outline's rectangle, once.
    std::unique_ptr<AnchoredBoundsSequence> BoundsSequence(const SimEntity& entity, const OutlineView& view) const;
    std::unique_ptr<AnchoredBoundsSequence> BoundsSequence(const SimEntity& entity,
                                                           const WorldRenderer& renderer) const;
    // One bar item over the outline, unless both flags are false.
    std::unique_ptr<AnchoredItemSequence> DrawItems(const SimEntity& entity, const OutlineView& view, bool showHealth,
                                                    bool showValueBars) const;
    std::unique_ptr<AnchoredItemSequence> DrawItems(const SimEntity& entity, const WorldRenderer& renderer,
                                                    bool showHealth, bool showValueBars) const;
    // Nothing.
    static Generator<RenderablePtr> NoItems();

    // The outline's brackets in the colour, once.
    Generator<RenderablePtr> SelectionBox(const SimEntity& entity, OutlineView view, ArgbColor colour) const;

    // The host's operations over the outline.
    Generator<RenderablePtr> RenderSelectionBox(const SimEntity& entity, const WorldRenderer& renderer,
                                                ArgbColor colour) const override;
    Generator<RenderablePtr> RenderBars(const SimEntity& entity, const WorldRenderer& renderer, bool showHealth,
                                        bool showExtra) const override;
    Generator<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const override;
    Int2Pair DecorationOrigin(const SimEntity& entity, const WorldRenderer& renderer, std::string_view position,
                              Int2Pair margin) const override {
        return Position(entity, renderer, position, margin);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AnchoredDecorationConfig* config_;
    const ScreenRectDecoration* boundsProvider_;
    EntityBarsSubject subject_;
};

} // namespace Veltor::Common
