#pragma once

// The screen area of an entity (see InteractionBoundsConfig). A rectangle
// of the rules is scaled to pixels by the presenter's scale (tile width
// and height in pixels over world units per tile: L x numerator /
// denominator, truncated, in checked 32-bit products) and put around the
// pixel position of the entity's centre, its corner at minus half the size
// (each half truncated) plus the scaled offsets. A polygon is centred on
// its bounding rectangle, scaled and moved to the centre's position. With
// no rectangle the area is the union of the render rectangles of the
// entity's other screen-bounds components.
//
// A scale that cannot be applied (a denominator of 0, a product beyond 32
// bits) gives an empty shape and one log line per component rather than an
// error in the middle of drawing.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class InteractionBoundsConfig;

// World units to pixels: X x NumeratorX / Denominator, Y x NumeratorY /
// Denominator.
struct BoundsScale {
    int32_t NumeratorX = 1;
    int32_t NumeratorY = 1;
    int32_t Denominator = 1;

    static BoundsScale Of(const WorldRenderer& renderer);
    // OverflowError, DivideByZeroError.
    Int2Pair Apply(Int2Pair length) const;
};

class InteractionBounds final : public Object, public CreatedListener, public ScreenBoundsSource {
public:
    static constexpr std::string_view LogChannel = "debug";

    // The configuration must outlive the component.
    explicit InteractionBounds(const InteractionBoundsConfig& config);

    const InteractionBoundsConfig& Config() const noexcept { return *config_; }
    // Minus half the width and height of the polygon's bounding rectangle.
    Int2Pair PolygonCentring() const noexcept { return centring_; }

    // Keeps the entity's other screen-bounds components.
    void Created(SimEntity& entity) override;

    // The union of the auto sources' render rectangles; Empty without any.
    IntRect AutoRect(const SimEntity& entity, const WorldProjection& projection) const;
    // The rectangle of a Bounds-like array around the entity, or AutoRect
    // for an empty one.
    Polygon ScreenRect(const SimEntity& entity, const WorldRenderer& renderer, std::span<const int32_t> box) const;
    Polygon ScreenPolygon(const SimEntity& entity, const WorldRenderer& renderer) const;
    // The polygon when there is one, else the Bounds rectangle.
    Polygon ScreenShape(const SimEntity& entity, const WorldRenderer& renderer) const;
    // The DecorationArea rectangle, or the Bounds one without it.
    Polygon DecorationRect(const SimEntity& entity, const WorldRenderer& renderer) const;
    // DecorationRect's bounding rectangle, made without a polygon: the
    // decorations of every drawn entity ask for it several times a frame.
    IntRect DecorationBox(const SimEntity& entity, const WorldRenderer& renderer) const;

    // The same shapes from a centre position and a scale; empty (and
    // logged) when the scale cannot be applied. IndexOutOfRangeError for a
    // box of fewer than two entries.
    Polygon RectAround(Int2Pair centre, BoundsScale scale, std::span<const int32_t> box) const;
    Polygon PolygonAround(Int2Pair centre, BoundsScale scale) const;

    // ScreenShape for a presenter; the empty polygon for another projection.
    Polygon ScreenInteractionPolygon(const SimEntity& entity, const WorldProjection& projection) const override;
    // The component reports no render rectangles of its own.
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection&) const override { return {}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    template <class F>
    auto Guarded(const F& shape) const -> decltype(shape());
    static IntRect UncheckedBox(Int2Pair centre, BoundsScale scale, std::span<const int32_t> box);
    static Polygon UncheckedRect(Int2Pair centre, BoundsScale scale, std::span<const int32_t> box);
    Polygon UncheckedPolygon(Int2Pair centre, BoundsScale scale) const;

    const InteractionBoundsConfig* config_;
    Int2Pair centring_;
    std::vector<const ScreenBoundsSource*> autoSources_;
    mutable bool logged_ = false;
};

} // namespace Veltor::Common
