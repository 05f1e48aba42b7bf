/*
 * Draws an entity's selection feedback from one rectangle, which DecorationRect reads from the
 * interaction bounds found at construction. The selection box and the bars go through inherited
 * item sequences, for which this class supplies the rectangle and makes the items. Decorations
 * take the other path: AnchorPoint picks a point of the same rectangle, and DecorationOrigin
 * converts it to the view and applies the margin.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/EntityBarsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace BoundsDecorationHostDetail {

// Runs while the host's members are being initialised, so a failure leaves no host behind. The
// bounds must already be on the entity at that moment, which is why they have to be listed first.
const InteractionBounds& RequireBounds(const SimEntity& entity) {
    const InteractionBounds* bounds = entity.GetOrDefault<InteractionBounds>();
    if (bounds == nullptr)
        throw ArgumentError(fmt::format("{} has a decoration host but no interaction bounds before it.",
                                        entity.DescriptorNameForMessages()),
                            "init");
    return *bounds;
}

} // namespace BoundsDecorationHostDetail

// The host keeps a pointer to this configuration, which must therefore outlive every host made
// from it.
std::unique_ptr<Object> BoundsDecorationHostConfig::Create(EntityInitContext& context) const {
    return std::make_unique<BoundsDecorationHost>(context, *this);
}

const TypeInfo& BoundsDecorationHostConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BoundsDecorationHostConfig>("BoundsDecorationHostConfig")
                                      .Base<DecorationHostConfig>()
                                      .Marker(DependsOnConfig::Of<InteractionBoundsConfig>())
                                      .Creatable();
    return info;
}

BoundsDecorationHost::BoundsDecorationHost(EntityInitContext& init, const BoundsDecorationHostConfig& config)
    : DecorationHost(config), config_(&config), bounds_(&BoundsDecorationHostDetail::RequireBounds(init.Entity())),
      subject_(init.Entity()) {}

IntRect BoundsDecorationHost::DecorationRect(const SimEntity& entity, const WorldRenderer& renderer) const {
    return bounds_->DecorationBox(entity, renderer);
}

// Works in the world's screen pixels, before any view scaling. For a rectangle at (10, 20) of size
// 31 by 15, TopRight is (41, 20), Top is (25, 20) and the centre is (25, 27).
Int2Pair BoundsDecorationHost::AnchorPoint(const SimEntity& entity, const WorldRenderer& renderer,
                                           std::string_view position) const {
    const IntRect r = DecorationRect(entity, renderer);
    if (position == TopLeft) return {r.X, r.Y};
    if (position == TopRight) return {r.X + r.Width, r.Y};
    if (position == BottomLeft) return {r.X, r.Y + r.Height};
    if (position == BottomRight) return {r.X + r.Width, r.Y + r.Height};
    if (position == Top) return {r.X + r.Width / 2, r.Y};
    // An unknown position name also ends here and gets the centre; it is not an error.
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

Generator<RenderablePtr> BoundsDecorationHost::RenderSelectionBox(const SimEntity& entity,
                                                                  const WorldRenderer& renderer,
                                                                  ArgbColor colour) const {
    // The sequence carries the colour as a signed number, and MakeAnchoredItemB casts it back. The
    // round trip keeps every bit: FFFFFFFF travels as -1 and comes out as FFFFFFFF.
    return AnchoredItemsB(entity, renderer, static_cast<int32_t>(colour.Argb));
}

Generator<RenderablePtr> BoundsDecorationHost::RenderBars(const SimEntity& entity, const WorldRenderer& renderer,
                                                          bool showHealth, bool showExtra) const {
    return AnchoredItems(entity, renderer, showHealth, showExtra);
}

Generator<IntRect> BoundsDecorationHost::ScreenBounds(const SimEntity& entity, const WorldRenderer& renderer) const {
    // The qualification is needed: this class's own Bounds(), which takes no arguments, hides the
    // inherited one, so an unqualified call would not compile.
    return DecorationAnchor::Bounds(entity, renderer);
}

Int2Pair BoundsDecorationHost::DecorationOrigin(const SimEntity& entity, const WorldRenderer& renderer,
                                                std::string_view position, Int2Pair margin) const {
    // The margin is added after the conversion, so it counts in view pixels and is not scaled with
    // the world. A BottomRight anchor that converts to (100, 80) with a margin of (3, 2) gives
    // (97, 78).
    return renderer.Viewport().WorldToScreenScaled(AnchorPoint(entity, renderer, position)) +
           DecorationMarginOffset(position, margin);
}

// The entity argument is unused because the bars read subject_, which the constructor bound to the
// host's own entity. The box item below takes the entity it is given.
RenderablePtr BoundsDecorationHost::MakeAnchoredItem(const SimEntity&, IntRect bounds, bool showHealth,
                                                     bool showExtra) const {
    return std::make_shared<const EntityBarsItem>(subject_, bounds, showHealth, showExtra);
}

RenderablePtr BoundsDecorationHost::MakeAnchoredItemB(const SimEntity& entity, IntRect bounds, int32_t colour) const {
    return std::make_shared<const BoxBracketsItem>(entity, bounds, ArgbColor(static_cast<uint32_t>(colour)));
}

const TypeInfo& BoundsDecorationHost::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BoundsDecorationHost>("BoundsDecorationHost")
                                      .Base<DecorationHost>()
                                      .Interface<DecorationAnchor>();
    return info;
}

} // namespace Veltor::Common
