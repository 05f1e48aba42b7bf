/*
 * Reads one tile set file into a sorted list of terrain types and a table of templates, then
 * answers lookups on them. The constructor works in a fixed order (settings, terrain types,
 * default type, templates), so each template is created against a set whose types are already
 * known. Lookups come in two manners: the TryGetTileInfo pair answers false for a tile it cannot
 * give, while TileInfoOf and TerrainIndexOfTile throw for an unknown template.
 */
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileTemplate.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// Covers the settings only. The terrain types and templates are not listed because the constructor
// reads them itself from their own entries.
const TypeInfo& TerrainTileSet::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainTileSet>("TerrainTileSet")
                                      .NonPublicField("TileSetTitle", &TerrainTileSet::tileSetTitle_)
                                      .NonPublicField("TileSetId", &TerrainTileSet::tileSetId_)
                                      .NonPublicField("HeightShadeColors", &TerrainTileSet::heightShadeColors_)
                                      .NonPublicField("TemplateOrder", &TerrainTileSet::templateOrder_)
                                      .NonPublicField("TileSetLabel", &TerrainTileSet::tileSetLabel_)
                                      .NonPublicField("TileSheetSize", &TerrainTileSet::tileSheetSize_)
                                      .NonPublicField("DropTileOffsets", &TerrainTileSet::dropTileOffsets_)
                                      .NonPublicField("UseDepthFrames", &TerrainTileSet::useDepthFrames_)
                                      .NonPublicField("LowHeightBrightness", &TerrainTileSet::lowHeightBrightness_)
                                      .NonPublicField("HighHeightBrightness", &TerrainTileSet::highHeightBrightness_);
    return info;
}

TerrainTileSet::TerrainTileSet(const ReadOnlyFileSystem& fileSystem, std::string_view path) {
    std::unique_ptr<Stream> stream = fileSystem.Open(path);
    std::vector<TextEntry> entries;
    // Closes the stream on the failing path as well, then lets the parser's error pass on
    // unchanged.
    try {
        entries = ParseTextStream(*stream, SharedText(path), true);
    } catch (...) {
        stream->Close();
        throw;
    }
    stream->Close();
    const OrderedMap<std::string, TextNode> sections = TextNode(SharedText(), std::move(entries)).ToDictionary();
    // The returned reference points into sections, which lives until the constructor ends.
    auto section = [&](const char* key) -> const TextNode& {
        const TextNode* node = sections.Find(key);
        if (node == nullptr) throw KeyNotFoundError(fmt::format("Tile set file '{}' has no '{}' entry.", path, key));
        return *node;
    };

    // Loaded first because the error messages of the later steps name the set by tileSetId_.
    TypedObjectLoader::LoadFieldsFromTextNode(*this, section(DefinitionKey));

    for (const auto& [key, node] : section(TerrainTypesKey).ToDictionary()) terrainTypes_.emplace_back(node);
    // A type's index is its place after this sort, not its place in the file: Water, Plain, Ice
    // become Ice 0, Plain 1, Water 2. Adding a type therefore shifts the index of those that sort
    // after it.
    std::stable_sort(terrainTypes_.begin(), terrainTypes_.end(),
                     [](const TerrainTypeRecord& a, const TerrainTypeRecord& b) { return a.Type < b.Type; });
    // With at most 254 types the indexes run from 0 to 253, so the cast to one byte in the loop
    // below loses nothing.
    if (terrainTypes_.size() > MaximumTerrainTypes)
        throw ContentError(fmt::format("A tile set holds at most {} terrain types.", MaximumTerrainTypes));
    for (std::size_t i = 0; i < terrainTypes_.size(); ++i) {
        const std::string& name = terrainTypes_[i].Type;
        if (typeIndex_.Contains(name))
            throw ContentError(fmt::format("Terrain type '{}' is given twice in tile set file '{}'.", name, path));
        typeIndex_.Add(name, static_cast<uint8_t>(i));
    }
    // Needs the filled name index. It also makes a set without the default type fail here, and not
    // at the first tile that names no type.
    defaultTerrainIndex_ = TerrainIndexOfType(DefaultTerrainType);

    for (const auto& [key, node] : section(TemplatesKey).ToDictionary()) {
        // The set is passed while still being built: its settings, terrain types and default index
        // are ready, but templates_ holds only the templates read so far.
        std::shared_ptr<const TileTemplate> created = SpriteTileTemplate::Create(*this, node);
        const uint16_t id = created->TemplateId;
        if (templates_.Contains(id))
            throw ContentError(fmt::format("Template {} is given twice in tile set '{}'.", id, tileSetId_));
        templates_.Add(id, std::move(created));
    }
}

TerrainTileRef TerrainTileSet::DefaultTile() const {
    if (templates_.Empty()) throw InvalidOperationError(fmt::format("Tile set '{}' has no templates.", tileSetId_));
    return TerrainTileRef(templates_.begin()->first, 0);
}

// The reference stays valid as long as the set does, because the table does not change after
// construction.
const TileTemplate& TerrainTileSet::TemplateOf(TerrainTileRef tile) const {
    const std::shared_ptr<const TileTemplate>* found = templates_.Find(tile.TemplateId);
    if (found == nullptr)
        throw KeyNotFoundError(fmt::format("Tile set '{}' has no template {}.", tileSetId_, tile.TemplateId));
    return **found;
}

const TileInfo* TerrainTileSet::TileInfoOf(TerrainTileRef tile) const {
    return TemplateOf(tile).TileAt(tile.TileIndex);
}

bool TerrainTileSet::TryGetTileInfo(TerrainTileRef tile, const TileInfo*& info) const {
    // Cleared first, so a caller never keeps an old pointer after a false result.
    info = nullptr;
    const std::shared_ptr<const TileTemplate>* found = templates_.Find(tile.TemplateId);
    // The tile index is checked before TileAt is asked, so an index beyond the template ends in
    // false and not in an error.
    if (found == nullptr || !(*found)->HasTile(tile.TileIndex)) return false;
    info = (*found)->TileAt(tile.TileIndex);
    // A tile the template leaves out has a null record and also counts as not found.
    return info != nullptr;
}

bool TerrainTileSet::TryGetTileInfo(TerrainTileRef tile, TerrainTileInfo& info) const {
    const TileInfo* record = nullptr;
    if (!TryGetTileInfo(tile, record)) return false;
    // A tile that names no type carries a marker and not an index. It is replaced here, so the map
    // gets a real index: with the types Ice, Plain and Water, that is 1. When the lookup fails,
    // info is left untouched.
    const uint8_t terrain =
        record->TerrainIndex == TileInfo::DefaultTerrain ? defaultTerrainIndex_ : record->TerrainIndex;
    info = TerrainTileInfo{terrain, record->Height, record->RampType, {record->LowColor, record->HighColor}};
    return true;
}

uint8_t TerrainTileSet::TerrainIndexOfTile(TerrainTileRef tile) const {
    const TileInfo* record = TileInfoOf(tile);
    // An unknown template or an index beyond its tiles has already thrown inside TileInfoOf, so
    // null here means only a tile left out.
    if (record == nullptr)
        throw InvalidOperationError(
            fmt::format("Tile {} is left out of its template in tile set '{}'.", tile.ToString(), tileSetId_));
    return record->TerrainIndex == TileInfo::DefaultTerrain ? defaultTerrainIndex_ : record->TerrainIndex;
}

uint8_t TerrainTileSet::TerrainIndexOfType(std::string_view name) const {
    // The table is keyed by std::string, so the view is copied for the lookup.
    const uint8_t* index = typeIndex_.Find(std::string(name));
    if (index == nullptr) throw ContentError(fmt::format("Tile set '{}' has no terrain type '{}'.", tileSetId_, name));
    return *index;
}

const TerrainTypeRecord& TerrainTileSet::TerrainTypeAt(uint8_t index) const {
    if (index >= terrainTypes_.size())
        throw IndexOutOfRangeError(
            fmt::format("Tile set '{}' has no terrain type {}: it has {}.", tileSetId_, index, terrainTypes_.size()));
    return terrainTypes_[index];
}

std::vector<ArgbColor> TerrainTileSet::FlaggedTerrainColors() const {
    std::vector<ArgbColor> colours;
    for (const TerrainTypeRecord& type : terrainTypes_)
        if (type.RestrictPlayerColor) colours.push_back(type.Color);
    return colours;
}

void TerrainTileSet::OnMapCreated(GridMap& map) const {
    MtRandom random;
    for (MapCoord mc : map.AllCells().MapCoords()) {
        const TerrainTileRef tile = map.Tiles()[mc];
        const std::shared_ptr<const TileTemplate>* found = templates_.Find(tile.TemplateId);
        // A cell of a pick-any template loses whatever tile index it had, so a second call on the
        // same map would shuffle those cells again.
        if (found == nullptr || !(*found)->PickAnyTile) continue;
        // A cell names its tile in one byte.
        const int32_t count = std::min((*found)->TileCount(), 256);
        map.Tiles().Set(mc, TerrainTileRef(tile.TemplateId, static_cast<uint8_t>(random.Next(0, count))));
    }
}

} // namespace Veltor::Common
