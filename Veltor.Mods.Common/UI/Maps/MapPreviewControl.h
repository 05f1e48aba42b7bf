#pragma once

// The preview image of a map, scaled to fit the control and centred in it,
// with one marker per spawn point on top: the disabled image for a disabled
// spawn, the occupied image filled with the occupant's colour, or the free
// image, each but the disabled one lettered A, B, ... by the spawn's first
// cell. The control tracks the spawn under the pointer (HoveredSpawn),
// hands pointer presses to OnMouseDown and shows a tooltip through the
// tooltip host named by TooltipHostWidgetId.
//
// Spawn numbers are 1-based positions in the map's spawn point list. The
// map comes from GetMap at every draw: nothing is drawn without one or
// before its preview has loaded, which a draw asks the map for.
//
//     MapPreview@map:
//         TooltipHostWidgetId: tooltips
//         ShowSpawnPoints: true

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Maps/SpawnOccupant.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Veltor {
class MapCacheEntry;
}

namespace Veltor::Common {

class MapPreviewControl final : public WidgetNode {
public:
    // Who holds a spawn point: its marker takes the colour, the spawn
    // point tooltip shows the rest.
    using Occupant = SpawnOccupant;
    using OccupantTable = std::map<int32_t, Occupant>;
    using SpawnSet = std::set<int32_t>;

    // The images, in the interface collection SpawnImageCollection; the
    // disabled one falls back to the free one.
    static constexpr std::string_view SpawnImageCollection = "lobby";
    static constexpr std::string_view OccupiedImageName = "spawn-occupied";
    static constexpr std::string_view FreeImageName = "spawn-free";
    static constexpr std::string_view DisabledImageName = "spawn-disabled";
    // The interface values read at construction.
    static constexpr std::string_view FontMetric = "MapPreviewSpawnFont";
    static constexpr std::string_view LabelColourMetric = "MapPreviewSpawnLabelColour";
    static constexpr std::string_view LabelContrastMetric = "MapPreviewSpawnLabelContrast";
    static constexpr std::string_view LabelOffsetMetric = "MapPreviewSpawnLabelOffset";
    // The tooltip's arguments: the control (std::weak_ptr<WidgetNode>) and
    // ShowUnoccupiedSpawns (bool).
    static constexpr std::string_view PreviewArgument = "mapPreview";
    static constexpr std::string_view ShowUnoccupiedArgument = "showUnoccupied";

    MapPreviewControl();
    // The defaults of a new control, then the map and occupant callbacks,
    // the tooltip ids, IgnoreMouseInput and ShowSpawnPoints of the source;
    // no disabled spawns and a press that does nothing.
    MapPreviewControl(const MapPreviewControl& source);
    ~MapPreviewControl() override;

    std::optional<std::string> TooltipHostWidgetId;
    std::string TooltipLayoutId = "MAP_PREVIEW_TOOLTIP";
    std::shared_ptr<const SpriteFrame> OccupiedSpawnImage;
    std::shared_ptr<const SpriteFrame> FreeSpawnImage;
    std::shared_ptr<const SpriteFrame> DisabledSpawnImage;
    std::string SpawnLabelFont;

    // The map entry to show; the default answers none. The entry must stay
    // alive until the next call.
    std::function<const MapCacheEntry*()> GetMap;
    std::function<OccupantTable()> GetOccupants;
    std::function<const SpawnSet&()> GetDisabledSpawns;
    std::function<void(const PointerInput&)> OnMouseDown;

    bool IgnoreMouseInput = false;
    bool ShowSpawnPoints = true;
    ArgbColor SpawnLabelColour;
    ArgbColor SpawnLabelContrastColour;
    Int2Pair SpawnLabelOffset;
    // The spawn under the pointer at the last draw; -1 for none.
    int32_t HoveredSpawn = -1;
    bool ShowUnoccupiedSpawns = true;
    // Where and at which scale the last draw put the preview.
    UiRect PreviewRect;
    float PreviewScale = 0;

    // The last draw found a loaded preview.
    bool IsLoaded() const noexcept { return preview_.has_value(); }
    // The screen position of a cell of the last drawn map: diamond grids
    // (kind 1) double the horizontal distances, and odd rows sit a pixel to
    // the right.
    Int2Pair SpawnScreenPosition(PackedCell cell, int32_t gridKind) const;

    void DrawPassA() override;
    // Takes presses only (and none with IgnoreMouseInput).
    bool HandleMouse(const PointerInput& input) override;
    // NullReferenceError when the host id names no tooltip host.
    void MouseEntered() override;
    void MouseExited() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetDefaults();
    void DrawSpawns(const MapCacheEntry& map);

    std::optional<SpriteFrame> preview_;
    // The playable area's top-left of the last drawn map.
    Int2Pair mapOrigin_;
    TooltipHostLookup host_;
};

} // namespace Veltor::Common
