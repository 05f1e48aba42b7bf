#pragma once

// Small maps for the map tests: a tile set and a content built in code, the
// text part of a map, and binary cell data written byte by byte.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

// Knows template 1 (tiles 0..15, terrain type 0, flat, Grass) and template
// 2 (tile i has ramp type i and terrain type 1, tiles 0..20, Rock); more
// with Add. The default tile is (1, 0). The preview colour ranges are one
// colour each, so previews are the same every time.
class TestTileSet final : public MapTileSet {
public:
    static constexpr ArgbColor Grass{0xFF208040u};
    static constexpr ArgbColor Rock{0xFF806040u};

    TestTileSet();
    const std::string& Id() const override { return id_; }
    TerrainTileRef DefaultTile() const override { return TerrainTileRef(1, 0); }
    bool TryGetTileInfo(TerrainTileRef tile, TerrainTileInfo& info) const override;
    float LowHeightBrightness() const override { return lowBrightness; }
    float HighHeightBrightness() const override { return highBrightness; }
    std::string_view TerrainTypeName(uint8_t terrainTypeIndex) const override {
        if (terrainTypeIndex == 0) return "Grass";
        if (terrainTypeIndex == 1) return "Rock";
        return {};
    }
    // Grass (type 0) is "Ground", Rock (type 1) "Rock", unless targetTypes
    // lists the type.
    std::vector<std::string> TerrainTargetTypes(uint8_t terrainTypeIndex) const override {
        if (auto it = targetTypes.find(terrainTypeIndex); it != targetTypes.end()) return it->second;
        if (terrainTypeIndex == 0) return {"Ground"};
        if (terrainTypeIndex == 1) return {"Rock"};
        return {};
    }
    // As acceptedMarks says; none for a type it does not list.
    std::vector<std::string> TerrainAcceptedMarks(uint8_t terrainTypeIndex) const override {
        auto it = acceptedMarks.find(terrainTypeIndex);
        return it == acceptedMarks.end() ? std::vector<std::string>{} : it->second;
    }
    void Add(TerrainTileRef tile, TerrainTileInfo info) { infos_[tile.Packed()] = info; }
    std::span<const TerrainTypeRecord> TerrainTypes() const override { return terrainTypes; }

    // None unless a test names them.
    std::vector<TerrainTypeRecord> terrainTypes;
    // Terrain type index -> the marks it takes; none unless a test names them.
    std::map<uint8_t, std::vector<std::string>> acceptedMarks;
    float lowBrightness = 1.0f;
    float highBrightness = 1.0f;
    // Terrain type index -> the target types it counts as, in place of the
    // defaults.
    std::map<uint8_t, std::vector<std::string>> targetTypes;

private:
    std::string id_ = "test-tiles";
    std::map<int32_t, TerrainTileInfo> infos_;
};

// Descriptor name -> its preview contributors.
using PreviewContributorTable = std::map<std::string, std::vector<const MapPreviewContributor*>, std::less<>>;

class TestMapRules final : public MapRules {
public:
    explicit TestMapRules(const MapTileSet& tileSet, const PreviewContributorTable* contributors = nullptr)
        : tileSet_(tileSet), contributors_(contributors) {}
    const MapTileSet& TileSet() const override { return tileSet_; }
    std::vector<const MapPreviewContributor*> PreviewContributors(std::string_view descriptorName) const override;

private:
    const MapTileSet& tileSet_;
    const PreviewContributorTable* contributors_;
};

// The grid shape parsed from rules text, the test tile set, and rule sets
// over it with the preview contributors of the table. With failMapRules set
// the map's own rule set fails to build. The engine core's classes are
// registered in `types`.
class TestMapContent final : public MapContent {
public:
    explicit TestMapContent(std::string_view shapeRules = "", ContentFileSystem* fileSystem = nullptr);

    std::shared_ptr<const GridShape> Shape() const override { return shape_; }
    ContentFileSystem* FileSystem() const override { return fileSystem_; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap& map, std::string_view tileSetId,
                                                   const RuleSections& sections) const override;
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view tileSetId) const override;
    const TypeRegistry& ObjectTypes() const override { return types; }

    TestTileSet tileSet;
    TypeRegistry types;
    PreviewContributorTable previewContributors;
    bool failMapRules = false;
    // What the last CreateMapRules was given: the tile set id and the value
    // texts of the six sections ("-" for an absent one).
    mutable std::string lastTileSetId;
    mutable std::vector<std::string> lastSections;

private:
    std::shared_ptr<const GridShape> shape_;
    ContentFileSystem* fileSystem_;
};

std::shared_ptr<const GridShape> ParseShape(std::string_view rules);

// The text part of a map with the required keys; `extra` lines are
// appended.
std::string MapText(int32_t width, int32_t height, std::string_view bounds, int32_t formatVersion = 12,
                    std::string_view extra = "");

// Little-endian bytes appended one at a time.
class ByteWriter {
public:
    ByteWriter& U8(uint8_t value);
    ByteWriter& U16(uint16_t value);
    ByteWriter& U32(uint32_t value);
    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
};

// Format-2 cell data of a width x height map, sections in the order tiles,
// heights (when `heightOf` is given), resources, each column by column.
struct CellData {
    std::function<TerrainTileRef(int32_t u, int32_t v)> tileOf = [](int32_t, int32_t) { return TerrainTileRef(1, 0); };
    std::function<uint8_t(int32_t u, int32_t v)> heightOf;
    std::function<CellResource(int32_t u, int32_t v)> resourceOf = [](int32_t, int32_t) { return CellResource(); };
};
std::vector<uint8_t> Format2Bytes(int32_t width, int32_t height, const CellData& data);

// A package holding a map's two files.
std::shared_ptr<MemoryPackage> MapPackage(std::string text, const std::vector<uint8_t>& binary,
                                          std::string name = "maps/test");

// The map of a MapPackage of that text and data.
std::unique_ptr<GridMap> LoadTestMap(const MapContent& content, int32_t width, int32_t height, std::string_view bounds,
                                     const CellData& data = {}, std::string_view extra = "");

} // namespace Veltor::Testing
