/*
 * Computes the four- or six-cornered screen polygon that stands for an entity, either from a
 * configured box or from the cells of its footprint. The configuration is checked when the rules
 * load and again, together with the map's grid type, when the component is created. The primary,
 * secondary and interaction outlines differ only in the box and height they choose; all end in the
 * ComputeOutline that takes an OutlineView, which carries the tile measures, the projection and
 * the map.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridType.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor::Common {

void ScreenRectDecorationConfig::ValidateOutlines() const {
    // Refuses heights that would leave both outlines flat: with a RaiseHeight of 0, an
    // AltRaiseHeight of 0 is flat itself and a negative one falls back to RaiseHeight, again 0.
    if (RaiseHeight == 0 && AltRaiseHeight < 1) throw ContentError(std::string(FlatOutlineText));
    const auto check = [](const char* name, const std::optional<std::vector<int32_t>>& box) {
        // An absent box passes, as the outlines have a fallback for it; a present one must hold
        // the two entries ComputeOutline reads as width and height.
        if (box && box->size() < 2)
            throw ContentError(
                fmt::format("{} needs a width and a height in tiles, not {} entries.", name, box->size()));
    };
    check("OutlineBox", OutlineBox);
    check("AltOutlineBox", AltOutlineBox);
}

void ScreenRectDecorationConfig::Validate(int32_t gridType) const {
    if (gridType != ToInt(GridType::Diamond)) throw ContentError(std::string(NotDiamondText));
    ValidateOutlines();
}

// No map is at hand here, so only the checks that need none are run; Create adds the one for the
// grid type.
void ScreenRectDecorationConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { ValidateOutlines(); }

std::unique_ptr<Object> ScreenRectDecorationConfig::Create(EntityInitContext& context) const {
    const GridMap* map = context.World().Map();
    if (map == nullptr) throw NullReferenceError("A screen outline needs a world with a map.");
    Validate(map->GridTypeValue());
    return std::make_unique<ScreenRectDecoration>(*this, context.Entity());
}

const TypeInfo& ScreenRectDecorationConfig::StaticType() {
    using C = ScreenRectDecorationConfig;
    // The members behind OutlineDefault, OutlineValueA and OutlineValueB end in Value, since a
    // data member cannot share its name with a method of the class; the registered names go
    // without the suffix.
    static const TypeInfo& info = TypeInfo::Describe<C>("ScreenRectDecorationConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Interface<OutlineValues>()
                                      .Field("OutlineBox", &C::OutlineBox)
                                      .Field("AltOutlineBox", &C::AltOutlineBox)
                                      .Field("OutlineName", &C::OutlineName)
                                      .Field("OutlineDefault", &C::OutlineDefaultValue)
                                      .Field("RaiseHeight", &C::RaiseHeight)
                                      .Field("AltRaiseHeight", &C::AltRaiseHeight)
                                      .Field("OutlineValueA", &C::OutlineValueAValue)
                                      .Field("OutlineValueB", &C::OutlineValueBValue)
                                      .Creatable();
    return info;
}

ScreenRectDecoration::ScreenRectDecoration(const ScreenRectDecorationConfig& config, const SimEntity& entity)
    : config_(&config), footprint_(nullptr) {
    // An entity without a descriptor has no footprint, so its footprint outline covers just its
    // own cell, and its name is empty unless OutlineName is set.
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor != nullptr) footprint_ = descriptor->GetConfigOrDefault<FootprintComponentConfig>();
    name_ = !config.OutlineName.empty() ? config.OutlineName
            : descriptor != nullptr     ? descriptor->Name()
                                        : std::string();
}

namespace {

Polygon Raised(Int2Pair t, Int2Pair l, Int2Pair b, Int2Pair r, int32_t height) {
    if (height == 0) return Polygon(std::vector<Int2Pair>{t, l, b, r});
    const Int2Pair up{0, height};
    // Y grows downwards on the screen, so subtracting lifts: with a height of 20 a top at (100,
    // 60) goes to (100, 40). Left and right appear both raised and on the ground, bottom only on
    // the ground and top only raised, which makes six corners in order round the shape.
    return Polygon(std::vector<Int2Pair>{t - up, l - up, l, b, r, r - up});
}

} // namespace

OutlineView OutlineView::Of(const WorldRenderer& renderer) {
    return {renderer.TileSize().X, renderer.TileSize().Y, renderer.TileScale(), &renderer, renderer.World().Map()};
}

Polygon ScreenRectDecoration::ComputeOutline(const SimEntity& entity, const WorldRenderer& renderer,
                                             const std::optional<std::vector<int32_t>>& box, int32_t height) const {
    return ComputeOutline(entity, OutlineView::Of(renderer), box, height);
}

Polygon ScreenRectDecoration::ComputeOutline(const SimEntity& entity, const OutlineView& view,
                                             const std::optional<std::vector<int32_t>>& box, int32_t height) const {
    if (view.Projection == nullptr) throw NullReferenceError("An outline needs a projection to the screen.");
    const WorldProjection& projection = *view.Projection;
    const int32_t w = view.TileWidth;
    const int32_t h = view.TileHeight;
    const int32_t s = view.TileScale;
    if (box) {
        const std::vector<int32_t>& b = *box;
        // The box is a parameter here, so its size is tested again before b[0] and b[1] are read.
        if (b.size() < 2)
            throw IndexOutOfRangeError(fmt::format("An outline box of {} entries has no width and height.", b.size()));
        // The offset needs four entries; a third alone is ignored. With w = 64 and s = 1024, a
        // b[2] of 512 shifts the shape by 512 * 64 / 1024 = 32 pixels.
        const Int2Pair offset = b.size() > 3 ? Int2Pair(Divide(b[2] * w, s), Divide(b[3] * h, s)) : Int2Pair();
        const Int2Pair c = projection.ScreenPixelPosition(entity.CenterPosition()) + offset;
        const Int2Pair left = c - Int2Pair(Divide(b[0] * w, 2 * s), 0);
        // Measured from left by the full width, not from c by another half, so a width of 5 pixels
        // stays 5 however its half is rounded. Bottom follows from top in the same way.
        const Int2Pair right = left + Int2Pair(Divide(b[0] * w, s), 0);
        const Int2Pair top = c - Int2Pair(0, Divide(b[1] * h, 2 * s));
        const Int2Pair bottom = top + Int2Pair(0, Divide(b[1] * h, s));
        return Raised(top, left, bottom, right, height);
    }

    const PackedCell location = entity.Location();
    // The limits start inverted, so the first tracked cell sets all four, and minX > maxX
    // afterwards means that no cell was tracked.
    int32_t minX = std::numeric_limits<int32_t>::max(), maxX = std::numeric_limits<int32_t>::min();
    int32_t minY = minX, maxY = maxX;
    const auto track = [&](PackedCell cell) {
        minX = std::min(minX, cell.X());
        maxX = std::max(maxX, cell.X());
        minY = std::min(minY, cell.Y());
        maxY = std::max(maxY, cell.Y());
    };
    if (footprint_ != nullptr)
        for (PackedCell cell : EnumerateFootprintCells(*footprint_, location)) track(cell);
    // Without a footprint, or with one that yields no cells, the entity's own cell stands in;
    // otherwise the inverted limits would reach centre() as coordinates.
    if (minX > maxX) track(location);
    const GridMap* map = view.Map;
    if (map == nullptr) throw NullReferenceError("A footprint outline needs a world with a map.");
    const auto centre = [&](int32_t x, int32_t y) { return map->CellCentre(PackedCell(x, y, 0)); };
    // Cell centres lie inside the footprint, so each corner is pushed outwards by the margin along
    // one world axis.
    const Int3Offset alongX(FootprintMargin, 0, 0), alongY(0, FootprintMargin, 0);
    // On the diamond grid the corners of the cell range become the tips of the shape. For cells
    // (3, 5) to (4, 6), left comes from (3, 6), right from (4, 5), top from (3, 5) and bottom from
    // (4, 6).
    const Int2Pair left = projection.ScreenPixelPosition(centre(minX, maxY) - alongX);
    const Int2Pair right = projection.ScreenPixelPosition(centre(maxX, minY) + alongX);
    const Int2Pair top = projection.ScreenPixelPosition(centre(minX, minY) - alongY);
    const Int2Pair bottom = projection.ScreenPixelPosition(centre(maxX, maxY) + alongY);
    return Raised(top, left, bottom, right, height);
}

Polygon ScreenRectDecoration::PrimaryOutline(const SimEntity& entity, const OutlineView& view) const {
    return ComputeOutline(entity, view, config_->OutlineBox, config_->RaiseHeight);
}

Polygon ScreenRectDecoration::PrimaryOutline(const SimEntity& entity, const WorldRenderer& renderer) const {
    return PrimaryOutline(entity, OutlineView::Of(renderer));
}

Polygon ScreenRectDecoration::SecondaryOutline(const SimEntity& entity, const WorldRenderer& renderer) const {
    return SecondaryOutline(entity, OutlineView::Of(renderer));
}

Polygon ScreenRectDecoration::SecondaryOutline(const SimEntity& entity, const OutlineView& view) const {
    const std::optional<std::vector<int32_t>>& box =
        config_->AltOutlineBox ? config_->AltOutlineBox : config_->OutlineBox;
    // Box and height fall back independently. Only a negative AltRaiseHeight takes RaiseHeight; 0
    // is a value of its own: with a RaiseHeight of 24, -1 gives 24 and 0 a flat outline.
    const int32_t height = config_->AltRaiseHeight < 0 ? config_->RaiseHeight : config_->AltRaiseHeight;
    return ComputeOutline(entity, view, box, height);
}

Polygon ScreenRectDecoration::ScreenInteractionPolygon(const SimEntity& entity,
                                                       const WorldProjection& projection) const {
    // The tile measures and the map are read from a WorldRenderer, so any other projection gets
    // the empty polygon instead of an error.
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&projection);
    if (renderer == nullptr) return Polygon::Empty();
    return PrimaryOutline(entity, *renderer);
}

const TypeInfo& ScreenRectDecoration::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScreenRectDecoration>("ScreenRectDecoration").Interface<ScreenBoundsSource>();
    return info;
}

} // namespace Veltor::Common
