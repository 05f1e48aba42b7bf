#pragma once

// The screen outline of a ScreenRectDecorationConfig. With W, H the tile
// size in pixels and S the world units per tile (divisions truncate):
//
// - a box [w, h, x, y] is centred on the pixel position of the entity's
//   centre moved by (x W / S, y H / S); left L = c - (w W / 2S, 0), right
//   R = L + (w W / S, 0), top T = c - (0, h H / 2S), bottom
//   B = T + (0, h H / S);
// - without a box, L, R, T and B are the projected centres of the
//   footprint's corner cells (min X max Y, max X min Y, min X min Y, max X
//   max Y), pushed 768 world units outward along X or Y. An entity without
//   a footprint outlines its own cell.
//
// Height 0 gives [T, L, B, R]; any other height v the six points
// [T - v, L - v, L, B, R, R - v] (upwards). Decorations pick points by
// position in this order.

#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class GridMap;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class FootprintComponentConfig;
class ScreenRectDecorationConfig;

// What an outline needs of the presenter: the tile size in pixels, the world
// units per tile, the projection to pixels and the map of the footprint
// cells.
struct OutlineView {
    int32_t TileWidth = 0;
    int32_t TileHeight = 0;
    int32_t TileScale = 0;
    const WorldProjection* Projection = nullptr;
    const GridMap* Map = nullptr;

    static OutlineView Of(const WorldRenderer& renderer);
};

class ScreenRectDecoration final : public Object, public ScreenBoundsSource {
public:
    static constexpr int32_t FootprintMargin = 768;

    // The configuration and the entity's descriptor must outlive the
    // component.
    ScreenRectDecoration(const ScreenRectDecorationConfig& config, const SimEntity& entity);

    const std::string& Name() const noexcept { return name_; }

    // IndexOutOfRangeError for a box of fewer than two entries,
    // DivideByZeroError for a tile scale of 0, OverflowError for a product
    // of -2^31 divided by -1.
    Polygon ComputeOutline(const SimEntity& entity, const WorldRenderer& renderer,
                           const std::optional<std::vector<int32_t>>& box, int32_t height) const;
    // The same through the view's parts; NullReferenceError for a missing
    // projection, or a missing map when the footprint is outlined.
    Polygon ComputeOutline(const SimEntity& entity, const OutlineView& view,
                           const std::optional<std::vector<int32_t>>& box, int32_t height) const;
    // OutlineBox at RaiseHeight.
    Polygon PrimaryOutline(const SimEntity& entity, const OutlineView& view) const;
    Polygon PrimaryOutline(const SimEntity& entity, const WorldRenderer& renderer) const;
    // AltOutlineBox (else OutlineBox) at AltRaiseHeight (RaiseHeight when
    // negative).
    Polygon SecondaryOutline(const SimEntity& entity, const OutlineView& view) const;
    Polygon SecondaryOutline(const SimEntity& entity, const WorldRenderer& renderer) const;

    // The primary outline for a presenter; the empty polygon otherwise.
    Polygon ScreenInteractionPolygon(const SimEntity& entity, const WorldProjection& projection) const override;
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection&) const override { return {}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ScreenRectDecorationConfig* config_;
    const FootprintComponentConfig* footprint_;
    std::string name_;
};

} // namespace Veltor::Common
