/*
 * Adds the shadow in two separate passes over one entity: its renderables and its screen
 * rectangles. Each pass takes the height above the terrain afresh from the map and turns it into
 * the same world shift, so the added bounds follow the added sprites. Tint and alpha are worked
 * out once in the constructor and only read afterwards; the passes are const and keep nothing
 * between calls.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifier.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldProjection.h"

namespace Veltor::Common {

GroundShadowModifier::GroundShadowModifier(const GroundShadowModifierConfig& config) : ConditionalComponentOf(&config) {
    // Each channel is scaled from 0..255 to 0..1. The default 0x8C000000 gives the tint (0, 0, 0)
    // and the alpha 140 / 255, about 0.55.
    const ArgbColor colour = config.ShadowColour;
    tint_ = Float3Vector(colour.R() / 255.0f, colour.G() / 255.0f, colour.B() / 255.0f);
    alpha_ = colour.A() / 255.0f;
}

namespace {

int32_t ShadowCasterHeight(const SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    // A world without a map counts as height 0, which leaves the configured offset as the whole
    // shift.
    return map != nullptr ? map->HeightAboveTerrain(entity.CenterPosition()) : 0;
}

} // namespace

Int3Offset GroundShadowModifier::ShadowShift(int32_t height) const {
    // Only Z takes the height: an offset of (0, 128, 0) at height 512 gives (0, 128, -512).
    return Config().ShadowOffset - Int3Offset(0, 0, height);
}

RenderableList GroundShadowModifier::ModifyRenderables(const SimEntity& entity, const WorldDrawView&,
                                                       RenderableList renderables) const {
    if (IsDisabled()) return renderables;
    const int32_t height = ShadowCasterHeight(entity);
    const Int3Offset shift = ShadowShift(height);
    // Lowered by the height, the copy keeps its source's place in depth.
    const int32_t depth = height + Config().ZOffset;
    RenderableList result;
    result.reserve(renderables.size() * 2);
    for (const RenderablePtr& renderable : renderables) {
        // Skipped entries get no shadow but are still handed on by the last loop. Passing over
        // marked ones also keeps the copies made here, which are marked below, from getting
        // shadows of their own if the list goes through another modifier of this kind.
        if (renderable == nullptr || renderable->Marked()) continue;
        const auto* tintable = dynamic_cast<const TintableRenderable*>(renderable.get());
        if (tintable == nullptr) continue;
        // The source's own tint flags are kept and the mode is added to them.
        RenderablePtr copy = tintable->WithTint(tint_, tintable->TintFlags() | TintMode);
        // WithTint gives back a plain renderable, so the copy has to be cast again before its
        // alpha can be set.
        if (const auto* tinted = dynamic_cast<const TintableRenderable*>(copy.get())) copy = tinted->WithAlpha(alpha_);
        // With height 512 and ZOffset -5, a source at depth offset 10 gets a copy at 10 + 507 =
        // 517.
        copy = copy->OffsetBy(shift)->WithZOffset(renderable->ZOffset() + depth)->AsMarked();
        result.push_back(std::move(copy));
    }
    // The originals are moved out only now, because the loop above still reads them. Three entries
    // of which one is marked end up as two copies followed by all three originals.
    for (RenderablePtr& renderable : renderables) result.push_back(std::move(renderable));
    return result;
}

std::vector<IntRect> GroundShadowModifier::ModifyScreenBounds(const SimEntity& entity,
                                                              const WorldProjection& projection,
                                                              std::vector<IntRect> bounds) const {
    if (IsDisabled()) return bounds;
    const Int3Offset shift = ShadowShift(ShadowCasterHeight(entity));
    Int2Pair pixels;
    if (const auto* renderer = dynamic_cast<const WorldRenderer*>(&projection))
        pixels = renderer->ScreenPixelVector(shift);
    else {
        const Int3Position centre = entity.CenterPosition();
        // A plain projection is asked only for positions here, so the shift in pixels is the
        // difference between two projected points.
        pixels = projection.ScreenPixelPosition(centre + shift) - projection.ScreenPixelPosition(centre);
    }
    // The count is taken before the loop because the loop appends to the same vector; testing
    // against the growing size would never end.
    const std::size_t count = bounds.size();
    bounds.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const IntRect r = bounds[i];
        bounds.emplace_back(r.X + pixels.X, r.Y + pixels.Y, r.Width, r.Height);
    }
    return bounds;
}

const TypeInfo& GroundShadowModifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GroundShadowModifier>("GroundShadowModifier")
                                      .Base<ConditionalComponent>()
                                      .Interface<RenderModifier>();
    return info;
}

} // namespace Veltor::Common
