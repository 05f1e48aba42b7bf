#pragma once

// The camera over the shown world: the centre and size of the visible area
// in world pixels, the zoom and its limits, and the pixel bounds of the map.
// It converts between view positions (screen pixels) and world pixels,
// scrolls and centres within the map, computes (and caches) the map cells
// the view covers and finds the cell under a screen point, terrain height
// and ramps included. Game thread only.
//
// Within the map: in the map editor the centre stays inside the map's
// bounds (far edges included), so that every edge can be worked on in the
// middle of the window. Elsewhere the whole visible area stays inside them
// (with the map's last column, whose left edge the bounds end at), but for
// the insets: the parts of the window that the interface covers
// (a side bar) may reach past the map, so that the map's edge can be seen
// beside them. A map smaller than the uncovered area is centred in it.
//
// The zoom limits follow from the content's viewport settings (three
// visible-height ranges, a base scale, a maximum zoom factor, a reference
// window height and whether the native scale is allowed), the user's
// viewport distance (1, 2, anything else: the first, second, third range;
// 0 with the native scale allowed: the base scale) and the window height.

#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {

class GameSettings;
class GraphicsSettings;
class SimEntity;
class WorldRenderer;

class Viewport {
public:
    // Edge flags: the map edges the centre has reached.
    static constexpr int32_t TopEdge = 1;
    static constexpr int32_t LeftEdge = 2;
    static constexpr int32_t BottomEdge = 4;
    static constexpr int32_t RightEdge = 8;

    // The view of the renderer's world, centred on the map, at the default
    // zoom. ContentError when a height range of the settings is not
    // 0 < smallest < largest. The settings must outlive the view.
    Viewport(WorldRenderer& renderer, const ViewSizeDefaults& viewportSettings, const GameSettings& gameSettings,
             const GraphicsSettings& graphicsSettings);

    // Accessors.
    Int2Pair Centre() const noexcept { return centre_; }
    // Stored as given, without clamping.
    void SetCentre(Int2Pair centre) noexcept;
    // The same, kept within the map as scrolling is.
    void SetCentreWithinMap(Int2Pair centre) noexcept;
    // The centres the view may take within the map: Left..Right and
    // Top..Bottom, both ends included (see above).
    struct CentreRange {
        int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    CentreRange CentreLimits() const noexcept;
    // The world position under the centre, with Z = 0.
    Int3Position CentrePosition() const;
    Int2Pair TopLeft() const noexcept { return centre_ - viewSize_ / 2; }
    Int2Pair BottomRight() const noexcept { return centre_ + viewSize_ / 2; }
    IntRect Rectangle() const noexcept { return IntRect(TopLeft(), viewSize_); }
    Int2Pair ViewSize() const noexcept { return viewSize_; }
    const IntRect& MapBounds() const noexcept { return mapBounds_; }
    // The limits of CentreLimits that the centre has reached.
    int32_t EdgeFlags() const noexcept;

    // The window's covered edges, in interface pixels.
    struct Insets {
        int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    const Insets& CoveredEdges() const noexcept { return covered_; }
    // Keeps the view within the map for the new insets, as near the centre
    // last asked for as they let it (a view centred on a corner of the map
    // before a side bar came comes nearer to it with the bar).
    void SetCoveredEdges(const Insets& insets) noexcept;

    // Zoom.
    float Zoom() const noexcept { return zoom_; }
    float MinZoom() const noexcept { return minZoom_; }
    void SetMinZoom(float value) noexcept { minZoom_ = value; }
    float MaxZoom() const noexcept { return maxZoom_; }
    void SetMaxZoom(float value) noexcept { maxZoom_ = value; }
    // The lower limit in force: the unlocked one once unlocked.
    float LowerZoomLimit() const noexcept { return minZoomUnlocked_ ? unlockedMinZoom_ : minZoom_; }
    // Sets the zoom as given and the view size to the window size over it.
    void SetZoom(float zoom);
    // Multiplies the zoom by e^delta within the limits; the view is then
    // kept within the map.
    void AdjustZoom(float delta);
    // The same, keeping the world pixel under the view position in place
    // as far as the map allows.
    void AdjustZoomAt(Int2Pair viewPosition, float delta);
    // Between the default (lowest) zoom and the highest, within the map.
    void ToggleZoom();
    // Lets the zoom go down to the default times the scale.
    void UnlockMinimumZoom(float scale);
    // Zooms so that the map bounds fill the window in its narrower
    // direction (unlocking a lower limit where the map needs one, and no
    // further in than the upper limit), and centres on them.
    void ShowWholeMap();
    // Derives the limits again when the viewport distance setting changed.
    void RefreshZoomLimits();
    // Derives the limits and the view size again when the window has another
    // size than the view was made for (a window manager resized it): the
    // zoom stays, within the new limits, so that the world keeps its scale,
    // and the view stays within the map.
    void FollowWindowSize();
    // Derives the limits, resizes the renderer's world buffer for the
    // largest view and tells the world's zoom-limit listeners. With
    // resetZoom the zoom goes to the default, otherwise it is clamped.
    void UpdateZoomLimits(bool resetZoom);
    // The zoom at which the window height shows between `smallest` and
    // `largest` world pixels, preferring whole zooms, then halves, then
    // quarters and so on; 1 when the window is no taller than `largest`.
    // Ends for any input: when the step no longer changes the zoom, the
    // zoom reached is the result.
    static float ZoomForVisibleHeights(float smallest, float largest, float windowHeight);

    // Conversions between view positions and world pixels.
    Int2Pair ScreenToWorldScaled(Int2Pair viewPosition) const;
    Int2Pair WorldToScreenScaled(Int2Pair worldPixel) const;
    Int2Pair WorldToScreenScaledF(Float3Vector worldPixel) const;

    // Centring and scrolling, kept within the map (see above).
    void CentreOn(Int3Position position);
    // Nothing for none.
    void CentreOnEntities(std::span<SimEntity* const> entities);
    // Moves by the view distance over the zoom; clamped unless ignoreBounds.
    void Scroll(int32_t dx, int32_t dy, bool ignoreBounds);

    // The map cells the view covers, clamped to the map or not, cached
    // until the centre or size changes.
    const MapCellView& VisibleCells();
    const MapCellView& AllVisibleCells();
    MapCellView CalculateVisibleCells(bool clamp) const;
    // The view rectangle of the covered cells, relative to the view's top
    // left, widened by half a tile.
    IntRect VisibleRect(bool clamped);

    // The map coordinates whose cells may show at the world pixel, lower
    // rows first (terrain height can raise them over the point).
    std::vector<MapCoord> CellsInView(Int2Pair worldPixel) const;
    // The cell under the view position: the first candidate whose raised
    // corner polygon holds the point, else the candidate whose centre lies
    // nearest, else the cell at the flat position. OverflowError only for a
    // difference of -2147483648.
    PackedCell ViewToWorld(Int2Pair viewPosition) const;

    bool VisibleCellsDirty() const noexcept { return visibleCellsDirty_; }
    bool AllVisibleCellsDirty() const noexcept { return allVisibleCellsDirty_; }

private:
    void MarkDirty() noexcept { visibleCellsDirty_ = allVisibleCellsDirty_ = true; }
    Int2Pair ClampToMap(Int2Pair p) const noexcept;
    void KeepWithinMap() noexcept;
    // The zoom step of AdjustZoom, the view left where it is.
    void ZoomBy(float delta);
    float PixelScale() const noexcept;
    int32_t ViewportDistance() const noexcept;

    WorldRenderer* worldRenderer_;
    const ViewSizeDefaults* viewportSettings_;
    const GameSettings* gameSettings_;
    const GraphicsSettings* graphicsSettings_;
    std::optional<MapCellView> visibleCells_;
    std::optional<MapCellView> allVisibleCells_;
    IntRect mapBounds_;
    Insets covered_;
    Int2Pair tileMargin_;
    Int2Pair centre_;
    // The centre last asked for, before it was kept within the map.
    Int2Pair asked_;
    Int2Pair viewSize_;
    // The window size the view size was made for.
    Int2Pair viewWindow_;
    // The whole view stays inside the map, not only its centre.
    bool keepViewInside_ = true;
    bool visibleCellsDirty_ = true;
    bool allVisibleCellsDirty_ = true;
    float zoom_ = 1.0f;
    int32_t lastViewportDistance_ = 0;
    bool minZoomUnlocked_ = false;
    float unlockedMinZoomScale_ = 1.0f;
    float unlockedMinZoom_ = 1.0f;
    float minZoom_ = 1.0f;
    float maxZoom_ = 2.0f;
};

} // namespace Veltor
