#pragma once

// The ground of every map that uses it: a list of terrain types (a name
// and a colour each) and the tile templates, read from one data-tree file
// with three top-level entries:
//
//     Definition:        the settings (TileSetId, LowHeightBrightness ...)
//     TerrainTypes:      one child per terrain type (the keys are not used)
//     TileTemplates:     one child per template (the id is its TemplateId)
//
// A map cell stores its ground as a TerrainTileRef (template id, tile
// index); the set answers which terrain type and which tile record that
// reference has. Terrain types are sorted by name (ordinal, stable); their
// position is their index, 255 meaning none, so at most 254 exist. The type
// named "Plain" is the default for tiles that name none.
//
// Immutable once read; OnMapCreated writes into a map, not into the set.

#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
class ReadOnlyFileSystem;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class TerrainTileSet final : public Object, public MapTileSet {
public:
    static constexpr std::size_t MaximumTerrainTypes = 254;
    static constexpr const char* DefaultTerrainType = "Plain";
    static constexpr const char* DefinitionKey = "Definition";
    static constexpr const char* TerrainTypesKey = "TerrainTypes";
    static constexpr const char* TemplatesKey = "TileTemplates";

    using TemplateTable = OrderedMap<uint16_t, std::shared_ptr<const TileTemplate>>;

    // Reads the file. FileNotFoundError when the file system has no such
    // file; KeyNotFoundError for a missing top-level entry; ContentError for
    // more than 254 terrain types, a type name given twice (naming it and
    // the path), no "Plain" type, a tile naming an unknown type, two
    // templates of one id, and a template's own faults; the parser's and the
    // loader's errors pass out.
    TerrainTileSet(const ReadOnlyFileSystem& fileSystem, std::string_view path);

    // MapTileSet.
    const std::string& Id() const override { return tileSetId_; }
    // Tile 0 of the first template in the file; InvalidOperationError
    // without templates.
    TerrainTileRef DefaultTile() const override;
    // The tile's record as the map reads it, the terrain index resolved.
    bool TryGetTileInfo(TerrainTileRef tile, TerrainTileInfo& info) const override;
    std::string_view TerrainTypeName(uint8_t terrainTypeIndex) const override {
        return terrainTypeIndex < terrainTypes_.size() ? std::string_view(terrainTypes_[terrainTypeIndex].Type)
                                                       : std::string_view();
    }
    std::vector<std::string> TerrainTargetTypes(uint8_t terrainTypeIndex) const override {
        return terrainTypeIndex < terrainTypes_.size() ? terrainTypes_[terrainTypeIndex].TargetTypes
                                                       : std::vector<std::string>();
    }
    float LowHeightBrightness() const override { return lowHeightBrightness_; }
    float HighHeightBrightness() const override { return highHeightBrightness_; }

    // False (and null) for an unknown template or a tile index beyond the
    // template's tiles; otherwise the stored record and whether it exists.
    bool TryGetTileInfo(TerrainTileRef tile, const TileInfo*& info) const;
    // The stored record (null for a tile the template leaves out).
    // KeyNotFoundError for an unknown template, IndexOutOfRangeError for a
    // tile index beyond its tiles.
    const TileInfo* TileInfoOf(TerrainTileRef tile) const;
    // The tile's terrain index, the default one for a tile naming none;
    // InvalidOperationError for a tile the template leaves out.
    uint8_t TerrainIndexOfTile(TerrainTileRef tile) const;
    // ContentError naming the set and the name for an unknown type.
    uint8_t TerrainIndexOfType(std::string_view name) const;
    // IndexOutOfRangeError beyond the types.
    const TerrainTypeRecord& TerrainTypeAt(uint8_t index) const;
    std::span<const TerrainTypeRecord> TerrainTypes() const noexcept override { return terrainTypes_; }
    uint8_t DefaultTerrainIndex() const noexcept { return defaultTerrainIndex_; }
    // The colours of the types that restrict player colours, in index order.
    std::vector<ArgbColor> FlaggedTerrainColors() const;

    // In file order.
    const TemplateTable& Templates() const noexcept { return templates_; }

    const std::string& TileSetTitle() const noexcept { return tileSetTitle_; }
    // Also the palette that templates naming none are drawn with.
    const std::string& TileSetLabel() const noexcept { return tileSetLabel_; }
    const std::string& DefaultPalette() const noexcept { return tileSetLabel_; }
    std::span<const ArgbColor> HeightShadeColors() const noexcept { return heightShadeColors_; }
    std::span<const std::string> TemplateOrder() const noexcept { return templateOrder_; }
    int32_t TileSheetSize() const noexcept { return tileSheetSize_; }
    bool DropTileOffsets() const noexcept { return dropTileOffsets_; }
    bool UseDepthFrames() const noexcept { return useDepthFrames_; }

    // For a new map on this set: gives every cell of a pick-any template a
    // random one of its tiles (a generator seeded from the clock). Other
    // cells, unknown templates among them, stay. Only the first 256 tiles
    // of a template can be named by a cell.
    void OnMapCreated(GridMap& map) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TileTemplate& TemplateOf(TerrainTileRef tile) const;

    std::string tileSetTitle_;
    std::string tileSetId_;
    std::vector<ArgbColor> heightShadeColors_{ArgbColor(0xFFFF0000u)};
    std::vector<std::string> templateOrder_;
    std::string tileSetLabel_ = "Terrain";
    TemplateTable templates_;
    std::vector<TerrainTypeRecord> terrainTypes_;
    OrderedMap<std::string, uint8_t> typeIndex_;
    int32_t tileSheetSize_ = 512;
    bool dropTileOffsets_ = false;
    bool useDepthFrames_ = false;
    float lowHeightBrightness_ = 1.0f;
    float highHeightBrightness_ = 1.0f;
    uint8_t defaultTerrainIndex_ = TileInfo::DefaultTerrain;
};

} // namespace Veltor::Common
