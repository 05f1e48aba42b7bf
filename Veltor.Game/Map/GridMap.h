#pragma once

// The map of a match and of the map editor: its grid geometry, size and
// playable bounds, the rule set built for it, its per-cell layers (terrain
// tiles, resources, heights, ramp types, forced terrain types) and the data
// derived from them, and the conversions between cells, storage
// coordinates, projected coordinates and world positions.
//
// A map lives in a content package holding a data-tree text file (its
// header values and optional rule sections) and a binary file with its cell
// layers. Maps are made by CreateBlank or Load and stay at one address (the
// layers' change handlers point back to the map), so they are handed out in
// a std::unique_ptr. After construction the layers stay consistent through
// those handlers: a tile change updates the cell's ramp and (on grids with
// heights) its projection, a height change its projection, and a tile or
// forced-terrain change clears the cell's cached terrain type.
//
// On grids with heights a raised cell is drawn higher up the screen, over
// other storage rows than its own; the height projection records, per cell,
// the projected coordinates it covers and, per projected coordinate, the
// cells covering it and the height seen there. It is built on first use and
// kept up to date cell by cell. Without heights every cell covers its own
// coordinate.
//
// World units: 1024 to a cell edge on rectangular grids; diamond cells step
// 724 units along each world axis. All arithmetic is 32-bit integer work,
// divisions truncating toward zero. The map takes no locks.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/ProjectedMapCoord.h"
#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

class ContentPackage;
class MapRules;
class TextEntry;
class WritableContentPackage;
class MapTileSet;
class MtRandom;
class Stream;

class GridMap final : public Object {
public:
    // The package's files.
    static constexpr std::string_view TextFileName = "map.txt";
    static constexpr std::string_view BinaryFileName = "map.bin";
    // Appended to the package name in the text parser's messages.
    static constexpr std::string_view TextSourceSuffix = ":map.txt";
    // Loaded maps must have at least this text format.
    static constexpr int32_t MinimumFormatVersion = 11;
    static constexpr std::string_view LogChannel = "map";
    // The preview image saving writes unless KeepPreview is set.
    static constexpr std::string_view PreviewFileName = "map.png";
    // Saving always writes this text format.
    static constexpr int32_t SavedFormatVersion = 12;
    // The content identifier covers the files with these endings, and from
    // format 12 on also the map's translations.
    static constexpr std::string_view UidFileEndings[] = {".txt", ".bin", ".lua"};
    static constexpr std::string_view UidExtraFileName = "map.ftl";
    static constexpr int32_t UidExtraFileSince = 12;
    // The rule set's descriptor whose preview contributors paint map-wide
    // features.
    static constexpr std::string_view WorldDescriptorName = "world";

    // A new map of that size, every tile the tile set's default. `content`
    // must outlive the map. ArgumentOutOfRangeError for a size that
    // MapBinaryData::IsSupportedSize refuses.
    static std::unique_ptr<GridMap> CreateBlank(const MapContent& content, const MapTileSet& tileSet, int32_t width,
                                                int32_t height);
    // The map of a package. ContentError when the package lacks a map file,
    // a required key is missing, the text format is below 11, the size is
    // not supported, or the binary data does not fit the map;
    // EndOfStreamError when a binary section lies beyond the file's end; the
    // loader's errors for a header value that does not convert.
    static std::unique_ptr<GridMap> Load(const MapContent& content, std::shared_ptr<ContentPackage> package);

    ~GridMap() override;
    GridMap(const GridMap&) = delete;
    GridMap& operator=(const GridMap&) = delete;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The text part (filled from the text file by MapTextField's bindings).
    std::string HeaderText;
    std::string Title;
    std::string SecondaryText;
    std::string TileSetId;
    std::vector<std::string> Tags;
    TextEntryList FirstEntryList;
    // The entities placed on the map: value = descriptor name, children =
    // its init values.
    TextEntryList EntityEntries;
    // Sections 1, 4, 5, 6, 7 and 8 feed the map's rule set.
    std::optional<TextNode> SectionNode1, SectionNode2, SectionNode3, SectionNode4, SectionNode5, SectionNode6,
        SectionNode7, SectionNode8;
    int32_t FormatVersion = 0;
    // Saving leaves the preview image alone.
    bool KeepPreview = false;
    int32_t HeaderNumber = 1;
    // Switches of the map's set-up, one a bit (FixedViewsFlag ...); 0 for
    // a new map.
    int32_t OptionFlags = 0;
    // The views are fixed: the screen follows one participant, never all
    // of them or none.
    static constexpr int32_t FixedViewsFlag = 1 << 2;
    // The loaded value of every cell whose tile the tile set does not know,
    // in the order they were met.
    OrderedMap<PackedCell, TerrainTileRef> ReplacedTiles;
    // The package the map came from or was last saved to; null for a new map.
    std::shared_ptr<ContentPackage> Package;
    // The content identifier of that package; none for a new map.
    std::optional<std::string> Uid;

    const MapContent& Content() const noexcept { return *content_; }
    const GridShape& Shape() const noexcept { return *shape_; }
    int32_t GridTypeValue() const noexcept { return shape_->GridTypeValue(); }
    bool IsRectangular() const noexcept { return GridTypeValue() == 0; }
    bool HasHeights() const noexcept { return shape_->HasHeights(); }
    // The byte written at the head of the binary file.
    uint8_t BinaryFormat() const noexcept { return binaryFormat_; }

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    Int2Pair Size() const noexcept { return {width_, height_}; }

    const std::shared_ptr<const MapRules>& Rules() const noexcept { return rules_; }
    // Set when the map's own rule set failed to build and the default rules
    // stand in; RulesError is that failure.
    bool HasInvalidRules() const noexcept { return hasInvalidRules_; }
    const std::exception_ptr& RulesError() const noexcept { return rulesError_; }

    // The playable area in map coordinates.
    const IntRect& Bounds() const noexcept { return bounds_; }
    // The bounds less a one-column border and the height margin at the top.
    const IntRect& InnerBounds() const noexcept { return innerBounds_; }
    // World corners of the bounds (Z 0). The bottom-right X is that of the
    // last column's left edge less one, its Y that of the row below the
    // bounds less one; peers compute them so.
    Int3Position TopLeftBound() const noexcept { return topLeftBound_; }
    Int3Position BottomRightBound() const noexcept { return bottomRightBound_; }
    // The storage coordinates of the cells that can project into the bounds.
    const std::vector<MapCoord>& ProjectedCellsInBounds() const noexcept { return projectedCellsInBounds_; }
    // Every cell of the storage grid.
    const CellRegion& AllCells() const noexcept { return allCells_; }
    // The cells along the bounds' edges (corners may repeat), computed once
    // at construction.
    const std::vector<PackedCell>& EdgeCells() const noexcept { return edgeCells_; }

    CellValueGrid<TerrainTileRef>& Tiles() noexcept { return *tiles_; }
    const CellValueGrid<TerrainTileRef>& Tiles() const noexcept { return *tiles_; }
    CellValueGrid<CellResource>& Resources() noexcept { return *resources_; }
    const CellValueGrid<CellResource>& Resources() const noexcept { return *resources_; }
    // 0 .. GridShape::MaximumTerrainHeight; all 0 on flat grids.
    CellValueGrid<uint8_t>& Heights() noexcept { return *heights_; }
    const CellValueGrid<uint8_t>& Heights() const noexcept { return *heights_; }
    // Index into GridShape::Ramps; kept from the tiles.
    CellValueGrid<uint8_t>& Ramps() noexcept { return *ramps_; }
    const CellValueGrid<uint8_t>& Ramps() const noexcept { return *ramps_; }
    // A terrain type forced onto a cell; 255 = none.
    CellValueGrid<uint8_t>& CustomTerrain() noexcept { return *customTerrain_; }
    const CellValueGrid<uint8_t>& CustomTerrain() const noexcept { return *customTerrain_; }

    // The binary file's content: format 2 with the sections tiles, heights
    // (grids with heights only), resources.
    std::vector<uint8_t> SaveBinaryData() const;

    // Saving.

    // The top-level entries of the text file: every binding's entry in
    // table order, with an empty entry (a blank line) between each two.
    std::vector<TextEntry> SaveTextEntries() const;
    // Writes the map into the package: first, when the map came from
    // another package, a copy of every file of that one; then the preview
    // (unless KeepPreview), the text file and the binary file, each only
    // when its bytes differ from those the map's own package holds. Sets
    // FormatVersion to 12 first; on success the map belongs to the target
    // and Uid is the target's identifier. The files are made before any is
    // written: an error of rendering or of the text writer leaves the
    // target as it was; errors of writing or identifying pass out (files
    // written before stay written).
    void Save(const std::shared_ptr<WritableContentPackage>& target);
    // One file of a save: left alone when the target is the map's package
    // and already holds exactly these bytes, written otherwise.
    void WriteFileIfChanged(std::string_view name, std::span<const uint8_t> bytes,
                            WritableContentPackage& target) const;

    // The content identifier of a map package: the lower-case hexadecimal
    // SHA-256 of the files UidFileEndings and UidExtraFileName select, in
    // the package's order. FileNotFoundError naming the file when the
    // package lists no text or binary map file (or cannot open a selected
    // one).
    static std::string ComputeUidForVersion(const ContentPackage& package, int32_t formatVersion);
    static std::string ComputeUid(const ContentPackage& package);
    // The format version of the text file, read from its first line of the
    // form "FormatVersion: <digits>" without loading the map.
    // FileNotFoundError without a text file; ContentError when no line
    // gives a version (or the number does not fit an int32).
    static int32_t ReadFormatVersion(const ContentPackage& package);

    // Preview.

    // The two preview colours (left and right half) of the cell: random
    // blends of its tile's colour range, shaded by height when the tile set
    // asks for it (alpha then 255). On a grid whose maximum height is 0
    // every cell counts as height 0. IndexOutOfRangeError outside the grid.
    std::pair<ArgbColor, ArgbColor> TerrainColoursOfCell(MapCoord mc) const;
    // The preview image as a PNG file: a pixel per cell of the bounds'
    // columns (two half-cells per column, interleaved by row, on diamond
    // grids) for every row that can be seen, terrain colours painted over
    // by the rule set's preview contributors. ContentError when no row can
    // be seen or the rows and columns leave the grid.
    std::vector<uint8_t> RenderPreview() const;

    // Resizes every layer (new cells take the layer's value at (0, 0),
    // forced terrain 255), drops the height projection and the terrain type
    // cache so they are rebuilt on first use, and sets the bounds to leave a
    // one-cell border. The edge cells are not recomputed.
    // ArgumentOutOfRangeError for an unsupported size.
    void Resize(int32_t width, int32_t height);
    // Sets the bounds (both corners inclusive) and everything derived from
    // them except the edge cells.
    void SetBounds(MapCoord topLeft, MapCoord bottomRight);

    // File access resolving names in the map's package first. A name with
    // '|' goes to the content file system only. FileNotFoundError when
    // nothing serves the name.
    std::unique_ptr<Stream> OpenFile(std::string_view name) const;
    bool TryOpenFile(std::string_view name, std::unique_ptr<Stream>& stream) const;
    bool FileExists(std::string_view name) const;
    // Whether a '|' name refers outside the content's own packages.
    bool IsExternalFile(std::string_view name) const;
    bool TryGetPackageFile(std::string_view name, std::shared_ptr<ContentPackage>& package,
                           std::string& fileName) const;

    // Coordinates and queries.

    // Z is the surface height at the centre on diamond grids with heights.
    Int3Position CellCentre(PackedCell cell) const {
        if (IsRectangular()) return {cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0};
        return DiamondCellCentre(cell);
    }
    // The cell centre for a slot without an offset.
    Int3Position SlotCentre(PackedCell cell, CellSlot slot) const;
    // The ground-layer cell holding the position; Z is ignored.
    PackedCell CellOfPosition(Int3Position position) const noexcept;
    // The projected coordinate under the position, its height folded into Y.
    ProjectedMapCoord PositionToMapCoord(Int3Position position) const noexcept;
    int32_t HeightAboveTerrain(Int3Position position) const {
        return IsRectangular() ? position.Z : DiamondHeightAboveTerrain(position);
    }
    IntRotation TerrainOrientation(PackedCell cell) const;
    Int3Offset OffsetToWorld(CellOffset offset, int32_t heightSteps) const noexcept;
    // 724 on diamond grids, 512 otherwise.
    int32_t HalfCellLength() const noexcept { return IsRectangular() ? 512 : 724; }
    // The yaw from one cell centre to the other; fallback for the same cell.
    TurnAngle FacingBetweenCells(PackedCell from, PackedCell to, TurnAngle fallback) const;

    // Whether the cell lies in the playable area.
    bool Contains(PackedCell cell) const;
    bool ContainsMapCoord(MapCoord mc) const;
    // With heights: inside the inner bounds, or every projected coordinate
    // of the cell inside the bounds.
    bool MapCoordInBounds(MapCoord mc) const;
    bool ProjectedCoordInBounds(ProjectedMapCoord pc) const noexcept { return bounds_.Contains(pc.U, pc.V); }
    MapCoord ClampMapCoord(MapCoord mc) const noexcept;
    // The coordinate of a cell visible inside the bounds, near mc.
    MapCoord ClampToVisibleMapCoord(MapCoord mc) const;
    PackedCell ClampCell(PackedCell cell) const;
    // A random cell of the playable area drawn with the generator.
    // InvalidOperationError, before any draw, when no coordinate the draws
    // can reach has a projected cell (the search would never end);
    // ArgumentOutOfRangeError for bounds of negative size.
    PackedCell ChooseRandomCell(MtRandom& random) const;
    // The forced terrain type, or that of the cell's tile; cached per cell.
    uint8_t TerrainTypeIndexOfCell(PackedCell cell) const;

    // The cells of rings minRange..maxRange around the centre, near first
    // (see AnnulusCells). ArgumentError when minRange > maxRange,
    // ArgumentOutOfRangeError when maxRange lies beyond the shape's table;
    // both raised here, before anything is enumerated.
    AnnulusCells CellsInAnnulus(PackedCell centre, int32_t minRange, int32_t maxRange, bool allowOutside) const;
    AnnulusCells CellsInRange(PackedCell centre, int32_t maxRange, bool allowOutside) const {
        return CellsInAnnulus(centre, 0, maxRange, allowOutside);
    }
    // How far the position can travel along the direction before it leaves
    // the bounds' world corners, in world units: the smaller number of whole
    // direction steps to an edge times the direction's length, saturated to
    // the int32 range (a purely vertical direction has no steps to an edge).
    // OverflowError for a step count of -2147483648 / -1.
    int32_t DistanceToEdge(Int3Position position, Int3Offset direction) const;

    // Height projection.

    bool ProjectionBuilt() const noexcept { return projectionBuilt_; }
    // Builds the projection of every cell; nothing once built.
    void BuildProjection();
    // The projected coordinates a cell at mc covers under its current
    // height and ramp (those inside the height grid).
    std::vector<ProjectedMapCoord> ProjectCell(MapCoord mc) const;
    // The height seen at pc: that of the lowest covering cell of pc or of
    // the first covered row below, less its tile's height offset; 0 below
    // the grid.
    int32_t ComputeProjectedHeight(ProjectedMapCoord pc) const;
    // These two build the projection first when needed (the projection is
    // a cache of the layers, so querying a const map may build it).
    std::span<const ProjectedMapCoord> ProjectedCellsAt(MapCoord mc) const;
    // The storage coordinates of the cells covering pc, in the order they
    // were added; empty outside the grid.
    const std::vector<MapCoord>& CellsProjectedOnto(ProjectedMapCoord pc) const;
    // InvalidOperationError before the projection is built.
    uint8_t ProjectedHeightAt(ProjectedMapCoord pc) const;
    // The smallest and largest storage row seen at the bounds' top row and
    // the row below them (int32 max and min when none).
    std::pair<int32_t, int32_t> VisibleRowRange() const;
    std::vector<PackedCell> CollectEdgeCells() const;
    // InvalidOperationError, before any draw, when there are no edge cells.
    PackedCell ChooseRandomEdgeCell(MtRandom& random) const;
    // The first nearest edge cell the predicate accepts; none when it
    // accepts none.
    std::optional<PackedCell> NearestEdgeCellMatching(const std::function<bool(PackedCell)>& predicate,
                                                      PackedCell cell) const;
    // The coordinate on the bounds' nearer edge; mc (logged) when the search
    // finds no covered cell.
    MapCoord NearestEdgeCoord(MapCoord mc) const;
    PackedCell NearestEdgeCell(PackedCell cell) const;

    // Raised after a cell's projection was recomputed.
    EventHandlerId AddCellProjectionChanged(std::function<void(PackedCell)> handler) {
        return cellProjectionChanged_.Add(std::move(handler));
    }
    bool RemoveCellProjectionChanged(EventHandlerId id) { return cellProjectionChanged_.Remove(id); }

private:
    GridMap(const MapContent& content, std::shared_ptr<ContentPackage> package);

    // The diamond grids' side of CellCentre and HeightAboveTerrain.
    Int3Position DiamondCellCentre(PackedCell cell) const;
    int32_t DiamondHeightAboveTerrain(Int3Position position) const;

    void SetSize(Int2Pair size);
    void CreateLayers();
    void SubscribeLayerHandlers();
    void BuildDerivedData();
    void ResolveTiles();

    TerrainTileInfo TileInfoOf(TerrainTileRef tile) const;
    const RampShape& RampOf(uint8_t rampType) const;

    void UpdateRampOfCell(PackedCell cell);
    void UpdateProjectionOfCell(PackedCell cell);
    void InvalidateTerrainType(PackedCell cell);
    void EnsureProjection() const;
    // The covering cells of target's row, or of the nearest rows above and
    // below within the bounds that have any; null when none does.
    const std::vector<MapCoord>* FindCoveredRow(MapCoord target) const;
    std::vector<MapCoord> ProjectedRegionCoords(MapCoord topLeft, MapCoord bottomRight) const;

    const MapContent* content_;
    std::shared_ptr<const GridShape> shape_;
    std::shared_ptr<const MapRules> rules_;
    std::exception_ptr rulesError_;
    std::unique_ptr<CellValueGrid<TerrainTileRef>> tiles_;
    std::unique_ptr<CellValueGrid<CellResource>> resources_;
    std::unique_ptr<CellValueGrid<uint8_t>> heights_;
    std::unique_ptr<CellValueGrid<uint8_t>> ramps_;
    std::unique_ptr<CellValueGrid<uint8_t>> customTerrain_;
    std::vector<MapCoord> projectedCellsInBounds_;
    CellRegion allCells_{0, PackedCell(), PackedCell()};
    std::vector<PackedCell> edgeCells_;
    Event<PackedCell> cellProjectionChanged_;
    // Created on first use; 0xFFFF = not computed.
    mutable std::unique_ptr<CellValueGrid<uint16_t>> terrainTypeCache_;
    // The height projection, created together on first use.
    std::unique_ptr<CellValueGrid<std::vector<ProjectedMapCoord>>> cellProjections_;
    std::unique_ptr<CellValueGrid<std::vector<MapCoord>>> coordCells_;
    std::unique_ptr<CellValueGrid<uint8_t>> projectedHeights_;
    uint8_t binaryFormat_ = 2;
    IntRect bounds_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool hasInvalidRules_ = false;
    Int3Position topLeftBound_;
    Int3Position bottomRightBound_;
    bool projectionBuilt_ = false;
    IntRect innerBounds_;
};

} // namespace Veltor
