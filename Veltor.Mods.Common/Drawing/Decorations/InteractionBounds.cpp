/*
 * Computes an entity's area on the screen from its configured polygon or rectangle, or from the
 * render rectangles of its other components. The public methods pick the shape, then take the
 * centre and scale from the renderer; the Unchecked helpers do the arithmetic, which throws on
 * overflow or a zero denominator. Guarded runs those helpers and turns such a failure into an
 * empty shape. Created must have run before the automatic rectangle is asked for, since it fills
 * the source list.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"

#include <fmt/format.h>

#include <type_traits>

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> InteractionBoundsConfig::Create(EntityInitContext&) const {
    return std::make_unique<InteractionBounds>(*this);
}

void InteractionBoundsConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    const auto check = [](const char* name, const std::vector<int32_t>& box) {
        // Entries are read in pairs, size then offset. One entry would leave the height missing
        // and three the y offset, so both sizes are refused when the rules load. An empty array
        // passes and selects the automatic rectangle.
        if (box.size() == 1 || box.size() == 3)
            throw ContentError(fmt::format("{} needs no entry, a width and a height, or those and an x and y offset, "
                                           "not {} entries.",
                                           name, box.size()));
    };
    check("Bounds", Bounds);
    if (DecorationArea) check("DecorationArea", *DecorationArea);
}

const TypeInfo& InteractionBoundsConfig::StaticType() {
    using C = InteractionBoundsConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("InteractionBoundsConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Bounds", &C::Bounds)
                                      .Field("DecorationArea", &C::DecorationArea)
                                      .Field("Polygon", &C::Polygon)
                                      .Creatable();
    return info;
}

BoundsScale BoundsScale::Of(const WorldRenderer& renderer) {
    return {renderer.TileSize().X, renderer.TileSize().Y, renderer.TileScale()};
}

// Multiplies before dividing, so that lengths shorter than the denominator keep their pixels. With
// a numerator of 24 and a denominator of 1024, a length of 1000 gives 24000 / 1024, which is 23;
// dividing first would give 0.
Int2Pair BoundsScale::Apply(Int2Pair length) const {
    return {Divide(CheckedMultiply(length.X, NumeratorX), Denominator),
            Divide(CheckedMultiply(length.Y, NumeratorY), Denominator)};
}

namespace {

Int2Pair Centre(const SimEntity& entity, const WorldProjection& projection) {
    return projection.ScreenPixelPosition(entity.CenterPosition());
}

} // namespace

// The centring is worked out once, in the polygon's own units before any scaling. A bounding
// rectangle 25 wide and 10 high gives (-12, -5). Without a polygon it keeps its initial value, and
// ScreenShape does not use it.
InteractionBounds::InteractionBounds(const InteractionBoundsConfig& config) : config_(&config) {
    if (!config.Polygon.empty()) {
        const IntRect box = Veltor::Polygon(config.Polygon).BoundingRect();
        centring_ = {-(box.Width / 2), -(box.Height / 2)};
    }
}

// Clearing first keeps a repeated call from listing a source twice. This component is left out of
// its own list; it reports no render rectangles, so nothing is lost. The stored pointers require
// the other components to stay alive as long as this one is asked for its area.
void InteractionBounds::Created(SimEntity& entity) {
    autoSources_.clear();
    for (const ScreenBoundsSource& source : entity.All<ScreenBoundsSource>())
        if (&source != this) autoSources_.push_back(&source);
}

IntRect InteractionBounds::AutoRect(const SimEntity& entity, const WorldProjection& projection) const {
    bool any = false;
    IntRect united = IntRect::Empty;
    for (const ScreenBoundsSource* source : autoSources_)
        for (const IntRect& rect : source->ScreenRenderRects(entity, projection)) {
            // The first rectangle is taken as it is, so the Empty starting value never enters a
            // union.
            united = any ? IntRect::Union(united, rect) : rect;
            any = true;
        }
    return united;
}

// Runs the callable at once, which is why the callers' lambdas may capture locals by reference.
// Only overflow and division by zero are absorbed; other errors reach the caller. The logged flag
// is shared by every shape of the component, so a failing rectangle also silences the line for a
// failing polygon.
template <class F>
auto InteractionBounds::Guarded(const F& shape) const -> decltype(shape()) {
    try {
        return shape();
    } catch (const OverflowError& e) {
        if (!logged_) WriteLogLine(LogChannel, fmt::format("Interaction bounds left empty: {}", e.what()));
        logged_ = true;
    } catch (const DivideByZeroError& e) {
        if (!logged_) WriteLogLine(LogChannel, fmt::format("Interaction bounds left empty: {}", e.what()));
        logged_ = true;
    }
    // The box form returns the bounds of the empty polygon, so that DecorationBox and the bounds
    // of DecorationRect agree after a failure too.
    if constexpr (std::is_same_v<decltype(shape()), IntRect>)
        return Polygon::Empty().BoundingRect();
    else
        return Polygon::Empty();
}

// Needs at least two entries, which the callers check. With a scale of 1, centre (100, 50) and box
// {25, 10, 4, -6}, the corner starts at (100 - 12, 50 - 5) = (88, 45) and the offset moves it to
// (92, 39); the size stays 25 by 10.
IntRect InteractionBounds::UncheckedBox(Int2Pair centre, BoundsScale scale, std::span<const int32_t> box) {
    const Int2Pair size = scale.Apply({box[0], box[1]});
    Int2Pair corner{CheckedAdd(centre.X, -(size.X / 2)), CheckedAdd(centre.Y, -(size.Y / 2))};
    if (box.size() >= 4) {
        const Int2Pair offset = scale.Apply({box[2], box[3]});
        corner = {CheckedAdd(corner.X, offset.X), CheckedAdd(corner.Y, offset.Y)};
    }
    return IntRect(corner.X, corner.Y, size.X, size.Y);
}

Polygon InteractionBounds::UncheckedRect(Int2Pair centre, BoundsScale scale, std::span<const int32_t> box) {
    return Polygon(UncheckedBox(centre, scale, box));
}

Polygon InteractionBounds::UncheckedPolygon(Int2Pair centre, BoundsScale scale) const {
    std::vector<Int2Pair> points;
    points.reserve(config_->Polygon.size());
    for (Int2Pair p : config_->Polygon) {
        // Centring comes before scaling because it is in world units, and the centre is added
        // after because it is in pixels. For x = 25, centring -12, a scale of 2 and a centre at
        // 100: 13, then 26, then 126.
        const Int2Pair scaled = scale.Apply({CheckedAdd(p.X, centring_.X), CheckedAdd(p.Y, centring_.Y)});
        points.push_back({CheckedAdd(scaled.X, centre.X), CheckedAdd(scaled.Y, centre.Y)});
    }
    return Polygon(std::move(points));
}

// The size check stands outside Guarded, so a box that is too short raises an error instead of
// becoming an empty shape.
Polygon InteractionBounds::RectAround(Int2Pair centre, BoundsScale scale, std::span<const int32_t> box) const {
    if (box.size() < 2)
        throw IndexOutOfRangeError(fmt::format("A bounds array of {} entries has no size.", box.size()));
    return Guarded([&] { return UncheckedRect(centre, scale, box); });
}

Polygon InteractionBounds::PolygonAround(Int2Pair centre, BoundsScale scale) const {
    return Guarded([&] { return UncheckedPolygon(centre, scale); });
}

Polygon InteractionBounds::ScreenRect(const SimEntity& entity, const WorldRenderer& renderer,
                                      std::span<const int32_t> box) const {
    if (box.empty()) return Polygon(AutoRect(entity, renderer));
    return RectAround(Centre(entity, renderer), BoundsScale::Of(renderer), box);
}

Polygon InteractionBounds::ScreenPolygon(const SimEntity& entity, const WorldRenderer& renderer) const {
    return PolygonAround(Centre(entity, renderer), BoundsScale::Of(renderer));
}

Polygon InteractionBounds::ScreenShape(const SimEntity& entity, const WorldRenderer& renderer) const {
    if (!config_->Polygon.empty()) return ScreenPolygon(entity, renderer);
    return ScreenRect(entity, renderer, config_->Bounds);
}

// A DecorationArea that is present but empty still wins over Bounds and gives the automatic
// rectangle.
Polygon InteractionBounds::DecorationRect(const SimEntity& entity, const WorldRenderer& renderer) const {
    return ScreenRect(entity, renderer, config_->DecorationArea ? *config_->DecorationArea : config_->Bounds);
}

IntRect InteractionBounds::DecorationBox(const SimEntity& entity, const WorldRenderer& renderer) const {
    const std::span<const int32_t> box = config_->DecorationArea ? *config_->DecorationArea : config_->Bounds;
    // A rectangle's polygon is bounded by the rectangle itself.
    if (box.empty()) return AutoRect(entity, renderer);
    // This path does not go through RectAround, so it repeats that method's check before
    // UncheckedBox reads the first two entries.
    if (box.size() < 2)
        throw IndexOutOfRangeError(fmt::format("A bounds array of {} entries has no size.", box.size()));
    const Int2Pair centre = Centre(entity, renderer);
    const BoundsScale scale = BoundsScale::Of(renderer);
    return Guarded([&] { return UncheckedBox(centre, scale, box); });
}

Polygon InteractionBounds::ScreenInteractionPolygon(const SimEntity& entity, const WorldProjection& projection) const {
    // The scale needs the renderer's tile size and tile scale, so a projection that is not a
    // WorldRenderer gets the empty polygon.
    const auto* renderer = dynamic_cast<const WorldRenderer*>(&projection);
    if (renderer == nullptr) return Polygon::Empty();
    return ScreenShape(entity, *renderer);
}

const TypeInfo& InteractionBounds::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<InteractionBounds>("InteractionBounds")
                                      .Interface<CreatedListener>()
                                      .Interface<ScreenBoundsSource>();
    return info;
}

} // namespace Veltor::Common
