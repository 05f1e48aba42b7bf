#pragma once

// The decoration host (see DecorationHost) that measures its entity by the
// decoration rectangle of the entity's InteractionBounds, in the world's
// screen pixels: the selection box is brackets at the rectangle's corners,
// the status bars lie along its top edge, and the anchors are its corners,
// the middle of its top edge and its centre (halves truncated toward
// zero).

#include "Veltor.Mods.Common/Drawing/Decorations/DecorationAnchor.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityBarsSubject.h"

namespace Veltor {
class EntityInitContext;
} // namespace Veltor

namespace Veltor::Common {

class BoundsDecorationHostConfig;
class InteractionBounds;

class BoundsDecorationHost final : public DecorationHost, public DecorationAnchor {
public:
    // ArgumentError ("init") for an entity without InteractionBounds.
    BoundsDecorationHost(EntityInitContext& init, const BoundsDecorationHostConfig& config);

    const BoundsDecorationHostConfig& HostConfig() const noexcept { return *config_; }
    const InteractionBounds& Bounds() const noexcept { return *bounds_; }

    IntRect DecorationRect(const SimEntity& entity, const WorldRenderer& renderer) const;
    Int2Pair AnchorPoint(const SimEntity& entity, const WorldRenderer& renderer, std::string_view position) const;

    Generator<RenderablePtr> RenderSelectionBox(const SimEntity& entity, const WorldRenderer& renderer,
                                                ArgbColor colour) const override;
    Generator<RenderablePtr> RenderBars(const SimEntity& entity, const WorldRenderer& renderer, bool showHealth,
                                        bool showExtra) const override;
    Generator<IntRect> ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const override;
    Int2Pair DecorationOrigin(const SimEntity& entity, const WorldRenderer& renderer, std::string_view position,
                              Int2Pair margin) const override;

    // DecorationAnchor: the rectangle, and the bar and box items over it.
    // The bars need the interaction bounds' rectangle, which this host
    // always has.
    IntRect DecorationBounds(const SimEntity& entity, const WorldRenderer& renderer) const override {
        return DecorationRect(entity, renderer);
    }
    bool HasCentredImage() const override { return true; }
    RenderablePtr MakeAnchoredItem(const SimEntity& entity, IntRect bounds, bool showHealth,
                                   bool showExtra) const override;
    RenderablePtr MakeAnchoredItemB(const SimEntity& entity, IntRect bounds, int32_t colour) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const BoundsDecorationHostConfig* config_;
    const InteractionBounds* bounds_;
    EntityBarsSubject subject_;
};

} // namespace Veltor::Common
