/*
 * Keeps one camera state: a centre, a zoom and a view size that is the window size divided by the
 * zoom. The constructor fixes the map's pixel bounds and derives the zoom limits; later changes go
 * through SetZoom or move the centre, then are held to CentreLimits where the call asks for it.
 * The centre last requested is remembered beside the one shown, so that the limits can be applied
 * afresh when the covered edges change. Moves and zooms mark two cached cell ranges dirty, which
 * are rebuilt on the next read. Picking a cell converts the pointer to world pixels, lists
 * candidate cells and tests their projected outlines.
 */
#include "Veltor.Game/Presentation/Viewport.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Polygon.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Veltor {

namespace {

// Turns a world without a map into an exception, so that the callers can use the reference without
// a check.
const GridMap& MapOf(const WorldRenderer& renderer) {
    GridMap* map = renderer.World().Map();
    if (map == nullptr) throw NullReferenceError("The shown world has no map.");
    return *map;
}

// The absolute difference, which must not be the most negative int32.
int32_t AbsoluteDifference(int32_t a, int32_t b) { return CheckedAbs(a - b); }

} // namespace

Viewport::Viewport(WorldRenderer& renderer, const ViewSizeDefaults& viewportSettings, const GameSettings& gameSettings,
                   const GraphicsSettings& graphicsSettings)
    : worldRenderer_(&renderer), viewportSettings_(&viewportSettings), gameSettings_(&gameSettings),
      graphicsSettings_(&graphicsSettings) {
    viewportSettings.CheckRanges("the viewport settings");
    const GridMap& map = MapOf(renderer);
    Int2Pair tile = renderer.TileSize();
    // Decides for the life of the view which rule CentreLimits applies: the centre alone inside
    // the bounds, or the whole visible area.
    keepViewInside_ = renderer.World().Kind() != WorldKind::MapEditing;
    if (!keepViewInside_) {
        int32_t height = tile.Y * map.Height();
        // Rows of this grid type advance by half a tile height: 100 rows of 32 pixels take 1600,
        // not 3200.
        if (map.GridTypeValue() == 1) height /= 2;
        mapBounds_ = IntRect(0, 0, tile.X * map.Width(), height);
        centre_ = mapBounds_.Size() / 2;
    } else {
        Int2Pair topLeft = renderer.ScreenPixelPosition(map.TopLeftBound());
        Int2Pair bottomRight = renderer.ScreenPixelPosition(map.BottomRightBound());
        mapBounds_ = IntRect(topLeft, bottomRight - topLeft);
        centre_ = (topLeft + bottomRight) / 2;
    }
    asked_ = centre_;
    tileMargin_ = tile;
    // Must come last: it calls the world's zoom listeners while the constructor still runs, so the
    // bounds, centre and tile margin have to be set by then.
    UpdateZoomLimits(true);
}

// Replaces the remembered request too; otherwise the next change of the covered edges would pull
// the view back to an older one.
void Viewport::SetCentre(Int2Pair centre) noexcept {
    centre_ = asked_ = centre;
    MarkDirty();
}

Int3Position Viewport::CentrePosition() const { return worldRenderer_->WorldPosition(centre_); }

// Remembers the unclamped centre, so that a later change of the covered edges can come nearer to
// it than the limits allow now.
void Viewport::SetCentreWithinMap(Int2Pair centre) noexcept {
    asked_ = centre;
    centre_ = ClampToMap(centre);
    MarkDirty();
}

namespace {

// The centres on one axis whose view, from centre - half to centre - half +
// size, lies inside first..last but for the covered lengths before and
// after it; the middle of them when none does.
std::pair<int32_t, int32_t> ViewCentresOnAxis(int64_t first, int64_t last, int64_t half, int64_t size, int64_t before,
                                              int64_t after) noexcept {
    // With bounds 0..1000, a view of 400 and 100 covered after it, the centres run from 200 to
    // 900; at 900 the view spans 700..1100 and its last 100 lie under the cover. The sums are
    // 64-bit because the ends may lie near the int32 limits.
    int64_t low = first + half - before;
    // Uses size - half rather than half again: for an odd size such as 401 the halves are 200 and
    // 201, and the far edge still meets the bound exactly.
    int64_t high = last - (size - half) + after;
    // Bounds 0..200 with the same view and cover give 200 and 100, so both become 150: the view
    // spans -50..350, and its uncovered part, -50..250, has the map's middle at its centre.
    if (low > high) low = high = low + (high - low) / 2;
    const auto fit = [](int64_t v) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    return {fit(low), fit(high)};
}

} // namespace

// Left never exceeds Right, nor Top Bottom, in either mode: negative map sizes count as 0 and
// crossed limits are merged. ClampToMap depends on this, since std::clamp is undefined for
// reversed limits.
Viewport::CentreRange Viewport::CentreLimits() const noexcept {
    const int64_t left = mapBounds_.X, top = mapBounds_.Y;
    const int64_t right = left + std::max(0, mapBounds_.Width), bottom = top + std::max(0, mapBounds_.Height);
    const auto fit = [](int64_t v) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    if (!keepViewInside_) return {fit(left), fit(top), fit(right), fit(bottom)};
    // The bounds' far corner is the left edge of the map's last column:
    // the view shows that column too.
    const int64_t shownRight = right + std::max(0, tileMargin_.X);
    // The insets are interface pixels: scaled to world pixels as the
    // pointer's positions are.
    const float factor = PixelScale() / zoom_;
    // An inset of 100 at interface scale 2 and zoom 4 covers 50 world pixels; a negative inset
    // counts as none.
    const auto world = [factor](int32_t v) -> int64_t {
        return SaturatingCast<int32_t>(static_cast<float>(std::max(0, v)) * factor);
    };
    const auto [x0, x1] =
        ViewCentresOnAxis(left, shownRight, viewSize_.X / 2, viewSize_.X, world(covered_.Left), world(covered_.Right));
    const auto [y0, y1] =
        ViewCentresOnAxis(top, bottom, viewSize_.Y / 2, viewSize_.Y, world(covered_.Top), world(covered_.Bottom));
    return {x0, y0, x1, y1};
}

// Compares with <= and >= because SetCentre and an unbounded scroll can leave the centre beyond
// the limits. Where the map is too small to scroll on an axis, both limits are equal, and a centre
// on them reports both opposite edges.
int32_t Viewport::EdgeFlags() const noexcept {
    const CentreRange range = CentreLimits();
    int32_t flags = 0;
    if (centre_.Y <= range.Top) flags |= TopEdge;
    if (centre_.X <= range.Left) flags |= LeftEdge;
    if (centre_.Y >= range.Bottom) flags |= BottomEdge;
    if (centre_.X >= range.Right) flags |= RightEdge;
    return flags;
}

void Viewport::SetCoveredEdges(const Insets& insets) noexcept {
    if (insets == covered_) return;
    covered_ = insets;
    if (!keepViewInside_) return;
    // Starts from the request, not from the centre shown, so that opening a side bar and closing
    // it again brings the view back instead of adding up the shifts.
    centre_ = ClampToMap(asked_);
    MarkDirty();
}

// Makes the clamped centre the new request, even when nothing moves: after a zoom or a window
// change, the place shown is what later inset changes start from.
void Viewport::KeepWithinMap() noexcept {
    if (!keepViewInside_) return;
    const Int2Pair within = ClampToMap(centre_);
    asked_ = within;
    if (within == centre_) return;
    centre_ = within;
    MarkDirty();
}

float Viewport::PixelScale() const noexcept { return graphicsSettings_->UIScale; }

int32_t Viewport::ViewportDistance() const noexcept { return gameSettings_->ViewportDistance; }

// Applies no limits; callers choose a zoom within them first. A 1920 by 1080 window at zoom 2
// shows 960 by 540 world pixels. The window size is recorded with it, which is how
// FollowWindowSize notices a resize.
void Viewport::SetZoom(float zoom) {
    zoom_ = zoom;
    Int2Pair window = worldRenderer_->Target().WindowSize();
    viewWindow_ = window;
    float inverse = 1.0f / zoom;
    viewSize_ = Int2Pair(SaturatingCast<int32_t>(static_cast<float>(window.X) * inverse),
                         SaturatingCast<int32_t>(static_cast<float>(window.Y) * inverse));
    MarkDirty();
}

void Viewport::AdjustZoom(float delta) {
    ZoomBy(delta);
    KeepWithinMap();
}

// The exponential makes steps multiply: a delta of 0.5 followed by -0.5 returns to the same zoom,
// apart from rounding, unless a limit cut one of them short.
void Viewport::ZoomBy(float delta) {
    float lower = LowerZoomLimit();
    // A window too small for the ranges can leave the upper limit below the
    // lower one; the lower one wins then.
    float z = std::clamp(zoom_ * std::exp(delta), lower, std::max(lower, maxZoom_));
    SetZoom(z);
}

void Viewport::AdjustZoomAt(Int2Pair viewPosition, float delta) {
    Int2Pair before = ScreenToWorldScaled(viewPosition);
    ZoomBy(delta);
    Int2Pair after = ScreenToWorldScaled(viewPosition);
    // Shifts the centre by what the zoom moved under the pointer. With centre 1000, view width
    // 800, interface scale 1 and pointer 200, world pixel 800 is under it; going from zoom 1 to 2
    // puts 900 there, so the centre moves to 900 and 800 is back in place.
    centre_ += before - after;
    MarkDirty();
    KeepWithinMap();
}

void Viewport::ToggleZoom() {
    // The exact comparison works because the minimum is assigned to the zoom unchanged. From a
    // zoom in between, the first toggle goes to the minimum, and with a lower limit unlocked it
    // still goes to the default one.
    SetZoom(zoom_ != minZoom_ ? minZoom_ : maxZoom_);
    KeepWithinMap();
}

// Stores a factor rather than a zoom, so that the unlocked limit follows when the window or the
// distance setting changes the default. Both fields must be set before the limits are derived from
// them.
void Viewport::UnlockMinimumZoom(float scale) {
    unlockedMinZoomScale_ = scale;
    minZoomUnlocked_ = true;
    UpdateZoomLimits(false);
}

void Viewport::ShowWholeMap() {
    Int2Pair window = worldRenderer_->Target().WindowSize();
    if (window.X > 0 && window.Y > 0 && mapBounds_.Width > 0 && mapBounds_.Height > 0) {
        float fit = std::min(static_cast<float>(window.X) / static_cast<float>(mapBounds_.Width),
                             static_cast<float>(window.Y) / static_cast<float>(mapBounds_.Height));
        // A window of 1920 by 1080 over bounds of 9600 by 4320 fits at 0.2; with a default of 0.5
        // the unlock scale is 0.4. Unlocking before SetZoom also enlarges the world buffer for the
        // wider view.
        if (fit < LowerZoomLimit() && minZoom_ > 0.0f) UnlockMinimumZoom(fit / minZoom_);
        SetZoom(std::clamp(fit, LowerZoomLimit(), std::max(LowerZoomLimit(), maxZoom_)));
    }
    SetCentre(mapBounds_.Location() + mapBounds_.Size() / 2);
}

void Viewport::RefreshZoomLimits() {
    // UpdateZoomLimits records the distance it used, so repeated calls do nothing until the
    // setting changes; then the zoom goes back to the default.
    if (lastViewportDistance_ != ViewportDistance()) UpdateZoomLimits(true);
}

void Viewport::FollowWindowSize() {
    if (worldRenderer_->Target().WindowSize() == viewWindow_) return;
    // Has to precede KeepWithinMap, whose limits depend on the new view size.
    UpdateZoomLimits(false);
    KeepWithinMap();
}

void Viewport::UpdateZoomLimits(bool resetZoom) {
    const ViewSizeDefaults& settings = *viewportSettings_;
    int32_t distance = ViewportDistance();
    lastViewportDistance_ = distance;
    Int2Pair window = worldRenderer_->Target().WindowSize();
    auto windowHeight = static_cast<float>(window.Y);
    if (settings.AllowsNativeScale() && distance == 0) {
        minZoom_ = settings.BaseScale();
    } else {
        Int2Pair range = settings.RangeFor(distance);
        minZoom_ = ZoomForVisibleHeights(static_cast<float>(range.X), static_cast<float>(range.Y), windowHeight) *
                   settings.BaseScale();
    }
    // The smaller of two caps applies: with a default zoom and base scale of 1, a factor of 2, a
    // window height of 1080 and a reference height of 720, the maximum is 1.5.
    maxZoom_ = std::min(minZoom_ * settings.MaxZoomFactor(),
                        settings.BaseScale() * windowHeight / static_cast<float>(settings.ReferenceWindowHeight()));
    if (minZoomUnlocked_) unlockedMinZoom_ = minZoom_ * unlockedMinZoomScale_;
    // Clamped to the limit in force: a view unlocked to show a whole map
    // keeps its zoom.
    SetZoom(resetZoom ? minZoom_ : std::clamp(zoom_, LowerZoomLimit(), std::max(LowerZoomLimit(), maxZoom_)));
    float lower = LowerZoomLimit();
    // Sized by the lowest zoom allowed, where the view is largest: a window 1920 wide with a lower
    // limit of 0.5 needs a buffer 3840 wide.
    worldRenderer_->Target().ResizeWorldBuffer(Int2Pair(SaturatingCast<int32_t>(static_cast<float>(window.X) / lower),
                                                        SaturatingCast<int32_t>(static_cast<float>(window.Y) / lower)));
    // Listeners come last, when the limits, zoom and buffer already agree. A world without an
    // entity has none to tell.
    if (SimEntity* worldEntity = worldRenderer_->World().WorldEntity())
        for (ZoomLimitListener& listener : worldEntity->All<ZoomLimitListener>())
            listener.ZoomLimitsChanged(lower, maxZoom_);
}

// Climbs while the visible height stays at least `smallest`, and halves the step when it is still
// not below `largest`. For 700, 900 and a window of 1200, zoom 2 would show only 600 and zoom 1
// shows all 1200, so the half step gives 1.5, showing 800.
float Viewport::ZoomForVisibleHeights(float smallest, float largest, float windowHeight) {
    if (windowHeight <= largest) return 1.0f;
    float step = 1.0f;
    float z = 1.0f;
    for (;;) {
        while ((z + step) * smallest <= windowHeight) {
            if (z + step == z) return z; // the step no longer moves the zoom
            z += step;
        }
        if (z * largest > windowHeight) return z;
        step *= 0.5f;
        if (z + step == z) return z;
    }
}

// Interface pixels times the interface scale are window pixels, and those over the zoom are world
// pixels: 100 at scale 1.5 and zoom 3 lies 50 from the top left.
Int2Pair Viewport::ScreenToWorldScaled(Int2Pair viewPosition) const {
    float factor = PixelScale() / zoom_;
    Int2Pair scaled(SaturatingCast<int32_t>(static_cast<float>(viewPosition.X) * factor),
                    SaturatingCast<int32_t>(static_cast<float>(viewPosition.Y) * factor));
    return scaled + TopLeft();
}

// Undoes ScreenToWorldScaled only up to whole pixels: at scale 1 and zoom 2, position 3 falls on
// world offset 1.5, which an integer cannot hold, so it does not come back as 3.
Int2Pair Viewport::WorldToScreenScaled(Int2Pair worldPixel) const {
    Int2Pair d = worldPixel - TopLeft();
    float p = PixelScale();
    return {SaturatingCast<int32_t>(static_cast<float>(d.X) * zoom_ / p),
            SaturatingCast<int32_t>(static_cast<float>(d.Y) * zoom_ / p)};
}

// Keeps the fraction of the world position until after the zoom: half a world pixel at zoom 4 is 2
// window pixels. Z is ignored.
Int2Pair Viewport::WorldToScreenScaledF(Float3Vector worldPixel) const {
    Int2Pair topLeft = TopLeft();
    float dx = worldPixel.X - static_cast<float>(topLeft.X);
    float dy = worldPixel.Y - static_cast<float>(topLeft.Y);
    float p = PixelScale();
    return {SaturatingCast<int32_t>(dx * zoom_ / p), SaturatingCast<int32_t>(dy * zoom_ / p)};
}

Int2Pair Viewport::ClampToMap(Int2Pair p) const noexcept {
    const CentreRange range = CentreLimits();
    return {std::clamp(p.X, range.Left, range.Right), std::clamp(p.Y, range.Top, range.Bottom)};
}

void Viewport::CentreOn(Int3Position position) {
    asked_ = worldRenderer_->ScreenPixelPosition(position);
    centre_ = ClampToMap(asked_);
    MarkDirty();
}

void Viewport::CentreOnEntities(std::span<SimEntity* const> entities) {
    if (entities.empty()) return;
    std::vector<Int3Position> centres;
    centres.reserve(entities.size());
    for (SimEntity* entity : entities) {
        // Thrown before the view is touched, so a null entry leaves the centre as it was.
        if (entity == nullptr) throw NullReferenceError("A null entity was given to centre the view on.");
        centres.push_back(entity->CenterPosition());
    }
    CentreOn(Int3Position::Average(centres));
}

void Viewport::Scroll(int32_t dx, int32_t dy, bool ignoreBounds) {
    float inverse = 1.0f / zoom_;
    centre_ += Int2Pair(SaturatingCast<int32_t>(static_cast<float>(dx) * inverse),
                        SaturatingCast<int32_t>(static_cast<float>(dy) * inverse));
    MarkDirty();
    if (!ignoreBounds) centre_ = ClampToMap(centre_);
    // Stores the centre after clamping, so pushing against an edge does not pile up distance that
    // a later inset change would act on.
    asked_ = centre_;
}

MapCellView Viewport::CalculateVisibleCells(bool clamp) const {
    const GridMap& map = MapOf(*worldRenderer_);
    Int3Position topLeft = worldRenderer_->WorldPosition(centre_ - viewSize_ / 2);
    Int3Position bottomRight = worldRenderer_->WorldPosition(centre_ + viewSize_ / 2);
    MapCoord a = map.CellOfPosition(topLeft).ToMapCoord(map.GridTypeValue());
    MapCoord b = map.CellOfPosition(bottomRight).ToMapCoord(map.GridTypeValue());
    if (map.GridTypeValue() == 1) {
        // In this grid alternate rows are shifted by half a cell, so the range grows by one on
        // every side to take in cells that only partly show. This comes before the clamp, which
        // brings the grown corners back onto the map.
        a = MapCoord(a.U - 1, a.V - 1);
        b = MapCoord(b.U + 1, b.V + 1);
    }
    if (clamp) {
        a = map.ClampMapCoord(a);
        b = map.ClampMapCoord(b);
    }
    return MapCellView(map, ProjectedMapCoord(a), ProjectedMapCoord(b));
}

const MapCellView& Viewport::VisibleCells() {
    if (visibleCellsDirty_ || !visibleCells_) {
        // Rebuilds the value in place, so a reference kept from an earlier call should not be used
        // across a change of the view.
        visibleCells_.emplace(CalculateVisibleCells(true));
        visibleCellsDirty_ = false;
    }
    return *visibleCells_;
}

const MapCellView& Viewport::AllVisibleCells() {
    if (allVisibleCellsDirty_ || !allVisibleCells_) {
        allVisibleCells_.emplace(CalculateVisibleCells(false));
        allVisibleCellsDirty_ = false;
    }
    return *allVisibleCells_;
}

IntRect Viewport::VisibleRect(bool clamped) {
    const GridMap& map = MapOf(*worldRenderer_);
    const MapCellView& cells = clamped ? VisibleCells() : AllVisibleCells();
    int32_t gridType = map.GridTypeValue();
    Int3Position a = map.CellCentre(cells.TopLeft().ToMapCoord().ToCell(gridType)) - Int3Offset(512, 512, 0);
    Int3Position b = map.CellCentre(cells.BottomRight().ToMapCoord().ToCell(gridType)) + Int3Offset(512, 512, 0);
    // Drops the terrain height of the corner cells, which would otherwise shift the rectangle's
    // edges on screen.
    a.Z = 0;
    b.Z = 0;
    Int2Pair topLeft = TopLeft();
    Int2Pair pa = worldRenderer_->ScreenPixelPosition(a) - topLeft;
    Int2Pair pb = worldRenderer_->ScreenPixelPosition(b) - topLeft;
    Int2Pair margin = tileMargin_ / 2;
    return IntRect(pa.X - margin.X, pa.Y - margin.Y, pb.X + margin.X - (pa.X - margin.X),
                   pb.Y + margin.Y - (pa.Y - margin.Y));
}

std::vector<MapCoord> Viewport::CellsInView(Int2Pair worldPixel) const {
    const GridMap& map = MapOf(*worldRenderer_);
    const GridShape& shape = map.Shape();
    Int3Position pos = worldRenderer_->WorldPosition(worldPixel);
    int32_t m = shape.TileScale() / 2;
    int32_t k = shape.MaximumTerrainHeight();
    int32_t gridType = map.GridTypeValue();
    auto coordOf = [&](Int3Position p) {
        PackedCell cell = map.CellOfPosition(p);
        if (gridType == 1) return MapCoord((cell.X() - cell.Y()) / 2, cell.X() + cell.Y());
        return MapCoord(cell.X(), cell.Y());
    };
    MapCoord first, last;
    if (gridType == 1) {
        first = coordOf(pos - Int3Offset(m, 0, 0));
        // A raised cell is drawn higher on the screen than its flat place, so the search runs on
        // along Y by the greatest rise: with a tile scale of 1024 and a maximum height of 16, that
        // is 8192.
        last = coordOf(pos + Int3Offset(m, m * k, 0));
    } else {
        first = coordOf(pos);
        last = coordOf(pos + Int3Offset(0, m * k, 0));
    }
    std::vector<MapCoord> candidates;
    // The order matters to ViewToWorld, which returns the first hit: a nearer, raised cell wins
    // over the one it hides behind it.
    for (int32_t v = last.V; v >= first.V; --v)
        for (int32_t u = last.U; u >= first.U; --u) candidates.emplace_back(u, v);
    return candidates;
}

PackedCell Viewport::ViewToWorld(Int2Pair viewPosition) const {
    const GridMap& map = MapOf(*worldRenderer_);
    const GridShape& shape = map.Shape();
    const WorldRenderer& renderer = *worldRenderer_;
    Int2Pair p = ScreenToWorldScaled(viewPosition);
    std::vector<MapCoord> candidates = CellsInView(p);
    int32_t gridType = map.GridTypeValue();

    auto roundedCentre = [&](PackedCell c) { return renderer.ScreenPixelPosition(map.CellCentre(c)); };
    for (MapCoord uv : candidates) {
        PackedCell c = uv.ToCell(gridType);
        Int2Pair q = roundedCentre(c);
        // Spares the outline test for cells whose projected centre is more than a tile away on
        // either axis.
        if (AbsoluteDifference(q.X, p.X) > tileMargin_.X || AbsoluteDifference(q.Y, p.Y) > tileMargin_.Y) continue;
        uint8_t ramp = 0;
        if (map.Ramps().Contains(c)) ramp = map.Ramps()[c];
        std::span<const RampShape> ramps = shape.Ramps();
        // A ramp number beyond the shape's table has no outline to test; the cell can still be
        // picked by distance below.
        if (ramp >= ramps.size()) continue;
        const RampShape& rampShape = ramps[ramp];
        // Takes the ramp's centre height off again, because the corner offsets are added to the
        // base.
        Int3Position base = map.CellCentre(c) - Int3Offset(0, 0, rampShape.CentreHeight());
        std::vector<Int2Pair> corners;
        corners.reserve(rampShape.Corners().size());
        for (const Int3Offset& corner : rampShape.Corners())
            corners.push_back(renderer.ScreenPixelPosition(base + corner));
        if (Polygon(std::move(corners)).Contains(p)) return c;
    }
    if (!candidates.empty()) {
        PackedCell best = candidates.front().ToCell(gridType);
        // Squares are summed in 64 bits, as a difference above 46340 would already overflow int32.
        // The strict comparison below leaves a tie with the earlier candidate.
        int64_t bestDistance = std::numeric_limits<int64_t>::max();
        for (MapCoord uv : candidates) {
            PackedCell c = uv.ToCell(gridType);
            Int2Pair q = roundedCentre(c);
            int64_t dx = AbsoluteDifference(q.X, p.X);
            int64_t dy = AbsoluteDifference(q.Y, p.Y);
            int64_t distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
        return best;
    }
    return map.CellOfPosition(renderer.WorldPosition(p));
}

} // namespace Veltor
