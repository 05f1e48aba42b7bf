/*
 * Converts a legacy INI map into a GridMap and saves it as a package. Run catches errors around
 * Import, which opens the file, has ImportMap build the map and then saves it. ImportMap creates a
 * blank map with a border and fills in tiles, entities, overlays and rules, with legacy positions
 * going through IsoToCell. The player list and the bounds come last, because they are computed
 * from the imported spawn points and heights. Entity steps gather their entries in a list and
 * append them in one go.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/IsoMapImporter.h"

#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/StateInit.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Common/LegacyFormats/LzoBlock.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace Veltor::Common {

namespace IsoMapImporterDetail {

using namespace MapImportSupport;

// Gives as many numbers as the text has parts; the callers check the count before they index into
// the result.
std::vector<int32_t> ParseNumberList(std::string_view text, std::string_view what) {
    std::vector<int32_t> numbers;
    for (std::string_view part : SplitKeepingEmpty(text)) numbers.push_back(ParseNumber<int32_t>(part, what));
    return numbers;
}

// Joins the values in the section's own order with nothing between them and ignores the keys, so
// Base64 text spread over several keys becomes one string again.
std::string SectionText(const IniFile& ini, std::string_view section) {
    std::string text;
    for (const auto& [key, value] : ini.GetSection(section)) text += value;
    return text;
}

// Low byte first: the bytes 0x34 0x12 give 0x1234. The caller must have made sure that at + 1 lies
// inside the span.
uint16_t ReadUInt16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Guards the indexing of the PackSize arrays. An index is computed from map coordinates, so it is
// checked before use and refused, not clamped.
int32_t CheckedPackIndex(int32_t index) {
    if (index < 0 || index >= IsoMapImporter::PackSize)
        throw InvalidDataError(fmt::format("The overlay pack index {} lies beyond the pack.", index));
    return index;
}

// The pack index at the cell; -1 off the grid or where no legacy cell lies.
int32_t NeighbourPackIndex(const CellValueGrid<int32_t>& grid, PackedCell cell) {
    if (!grid.Contains(cell)) return -1;
    const int32_t index = grid[cell];
    // The negative marker is sorted out first, as CheckedPackIndex would throw on it.
    return index < 0 ? -1 : CheckedPackIndex(index);
}

// Same conversion as LegacyIsoToCell, but in 64 bits, because rx and ry can be any int32_t read
// from the file. With width 50, rx 30 and ry 40 give x 39 and y 19. A position off the map gives
// no value, which leaves it to the caller to skip it or to fail.
std::optional<MapCoord> LegacyCoordOnMap(const IsoMapImporter& importer, const GridMap& map, int64_t rx, int64_t ry,
                                         int32_t width) {
    const int64_t x = rx - ry + width - 1;
    const int64_t y = rx + ry - width - 1;
    // Half the int32_t range leaves IsoToCell room to add the border without overflow.
    constexpr int64_t limit = std::numeric_limits<int32_t>::max() / 2;
    if (x < -limit || x > limit || y < -limit || y > limit) return std::nullopt;
    const MapCoord coord = importer.IsoToCell(static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (!map.Tiles().Contains(coord)) return std::nullopt;
    return coord;
}

// The last three decimal digits are the column and the rest is the row: 40030 means rx 30, ry 40.
// A position off the map throws and so ends the import, while ImportObjectSection skips such an
// object.
PackedCell CellOfLegacyValue(const IsoMapImporter& importer, const GridMap& map, int32_t value, int32_t width,
                             std::string_view what) {
    const std::optional<MapCoord> coord = LegacyCoordOnMap(importer, map, value % 1000, value / 1000, width);
    if (!coord.has_value())
        throw InvalidDataError(fmt::format("The {} at legacy index {} lies outside the map.", what, value));
    return coord->ToCell(map.GridTypeValue());
}

std::string FormatFloat(float value) { return TypedObjectSaver::FormatValueAsText(value); }

} // namespace IsoMapImporterDetail

using namespace IsoMapImporterDetail;
using namespace MapImportSupport;

IsoMapImporter::IsoMapImporter() = default;

// Can be called repeatedly, as the lighting and the light sources do. The present children are
// copied first, because the node is replaced as a whole and earlier additions would otherwise be
// lost.
void IsoMapImporter::MergeIntoRules(GridMap& map, const std::vector<TextEntry>& additions) {
    if (additions.empty()) return;
    // A new map has no rules node yet: the additions start one.
    std::vector<TextEntry> existing;
    if (map.SectionNode1.has_value()) {
        const std::span<const TextEntry> children = map.SectionNode1->Children();
        existing.assign(children.begin(), children.end());
    }
    const std::vector<TextEntry>* sources[] = {&existing, &additions};
    map.SectionNode1 = TextNode(SharedText(std::string()), MergeTextNodeLists(sources));
}

// Nests two nodes with empty values: the key's node has the component as its only child, and the
// component's node holds the fields.
TextEntry IsoMapImporter::ComponentEntry(std::string_view key, std::string_view component,
                                         std::vector<TextEntry> fields) {
    std::vector<TextEntry> inner;
    inner.emplace_back(SharedText(component), TextNode(SharedText(std::string()), std::move(fields)), SharedText());
    return TextEntry(SharedText(key), TextNode(SharedText(std::string()), std::move(inner)), SharedText());
}

IsoMapImporter::~IsoMapImporter() = default;

// A std::exception becomes a console line and status 1 instead of passing out.
int IsoMapImporter::Run(UtilityContext& context, std::span<const std::string> arguments) {
    const UtilityContext* previous = context_;
    // WriteLine prints through context_, so it has to be set before the import starts. It is put
    // back after success and after a caught error alike, so that no pointer to this call's context
    // is kept.
    context_ = &context;
    int status = 0;
    try {
        Import(context, arguments);
    } catch (const std::exception& error) {
        WriteLine(fmt::format("The map was not imported: {}", error.what()));
        status = 1;
    }
    context_ = previous;
    return status;
}

void IsoMapImporter::WriteLine(std::string_view line) const { WriteConsoleLine(context_, line); }

void IsoMapImporter::Import(UtilityContext& context, std::span<const std::string> arguments) {
    context.Publish();
    if (arguments.size() < 2) throw IndexOutOfRangeError("The import needs the name of a map file.");
    const std::filesystem::path fileName = arguments[1];
    FileStream stream(fileName, FileOpenMode::Read);
    std::unique_ptr<GridMap> map = ImportMap(context.Content(), stream, fileName.string());
    // Only the stem is kept, so the source's directory does not carry over: maps/arena.map gives
    // "arena" plus PackageSuffix.
    const std::string outputName = fileName.stem().string() + std::string(PackageSuffix);
    SavePackageAtomically(*map, outputName, PartialSuffix);
    // Reached only when the save has returned without an error.
    WriteLine(fmt::format("{} written.", outputName));
}

std::unique_ptr<GridMap> IsoMapImporter::ImportMap(ContentContext& content, Stream& stream, std::string_view fileName) {
    std::vector<Stream*> streams{&stream};
    const IniFile ini(streams);

    const IniSection basic = ini.GetSection(BasicSection);
    const IniSection mapSection = ini.GetSection(MapSection);
    const std::string theater = mapSection.GetValue(TheaterKey, "");
    const std::vector<int32_t> size = ParseNumberList(mapSection.GetValue(SizeKey, SizeDefault), "map size");
    const std::vector<int32_t> localSize =
        ParseNumberList(mapSection.GetValue(LocalSizeKey, SizeDefault), "local map size");

    std::shared_ptr<const MapRules> defaults = content.LazyValueA();
    const auto* ruleSet = dynamic_cast<const RuleSet*>(defaults.get());
    if (ruleSet == nullptr) throw InvalidCastError("The content's default rules are not a rule set.");
    const std::shared_ptr<const RuleSet::TileSetTable> tileSets = ruleSet->TileSets(content);
    // Null can occur at two levels: no entry under the theater's name, or an entry that holds no
    // tile set. Both are reported as a missing tile set.
    const std::shared_ptr<const MapTileSet>* tileSet = tileSets->Find(theater);
    if (tileSet == nullptr || *tileSet == nullptr)
        throw InvalidDataError(fmt::format("The content has no tile set named {}", theater));

    if (size.size() < 4) throw IndexOutOfRangeError("The map size needs four numbers.");
    // Only the third and fourth numbers count: 0,0,50,60 is a map of 50 x 60.
    const LegacySize legacySize{size[2], size[3]};
    // Checked before anything is allocated: the packs cannot address more.
    if (legacySize.Width < 1 || legacySize.Width > MaximumLegacySide || legacySize.Height < 1 ||
        legacySize.Height > MaximumLegacySide)
        throw InvalidDataError(fmt::format("The legacy map size {} x {} lies outside 1 x 1 to {} x {}.",
                                           legacySize.Width, legacySize.Height, MaximumLegacySide, MaximumLegacySide));
    const Border border = MapBorder();
    // One legacy row becomes two staggered rows of cells, hence the doubled height. A legacy size
    // of 50 x 60 with a border of 2 on each side gives 54 x 124.
    const int32_t width = legacySize.Width + border.Left + border.Right;
    const int32_t height = 2 * legacySize.Height + border.Top + border.Bottom;
    std::unique_ptr<GridMap> map = GridMap::CreateBlank(content, **tileSet, width, height);
    // Without a title in the file, the map is named after the file's stem.
    map->Title = basic.GetValue(TitleKey, std::filesystem::path(fileName).stem().string());
    map->SecondaryText = std::string(Author);
    if (content.Manifest() != nullptr) map->HeaderText = content.Manifest()->Id();

    ImportTiles(*map, ini, legacySize);
    ImportObjectSection(*map, ini, FirstObjectSection, legacySize);
    ImportObjectSection(*map, ini, SecondObjectSection, legacySize);
    ImportObjectSection(*map, ini, SubCellObjectSection, legacySize);
    ImportTerrainObjects(*map, ini, legacySize);
    ImportWaypoints(*map, ini, legacySize);
    ImportOverlays(*map, ini, legacySize);
    ImportRulesSections(*map, ini);

    // Must follow ImportWaypoints, which adds the spawn points that are counted here.
    map->FirstEntryList = TextEntryList(
        std::make_shared<const std::vector<TextEntry>>(MapPlayerSet(*map->Rules(), SpawnPointCount(*map)).ToEntries()));
    // Must follow ImportTiles, because the bottom edge depends on whether any cell has a height
    // above 0.
    SetMapBounds(*map, localSize);
    return map;
}

// An empty table, so terrain objects keep the names they have in the file. It is static because a
// reference to it is returned.
const IsoMapImporter::RenameTable& IsoMapImporter::TerrainObjectRenames() const {
    static const RenameTable none;
    return none;
}

// Recognises spawn points by the entry's value, the entity type, and not by its key.
int32_t IsoMapImporter::SpawnPointCount(const GridMap& map) {
    int32_t count = 0;
    for (const TextEntry& entry : map.EntityEntries.Entries())
        if (entry.Node().Value().View() == SpawnPointType) ++count;
    return count;
}

void IsoMapImporter::ImportRulesSections(GridMap& map, const IniFile& ini) {
    ImportLighting(map, ini);
    ImportLightSources(map, ini);
}

// Two neighbouring x values share a cell column, and the parity of the row tells them apart. With
// a border of 2 on the left and 4 on top, x 39 and y 19 give column 2 + 19 = 21 and row 23. An odd
// top border flips the parity of the rows, so 1 is added before halving: with 5 on top, the column
// is 2 + 20 = 22.
MapCoord IsoMapImporter::IsoToCell(int32_t x, int32_t y) const {
    const Border border = MapBorder();
    return MapCoord(border.Left + (x + border.Top % 2) / 2, border.Top + y);
}

// Plain 32-bit arithmetic, enough for the 16-bit coordinates of the tile records. Wider input
// belongs in LegacyCoordOnMap.
MapCoord IsoMapImporter::LegacyIsoToCell(int32_t rx, int32_t ry, int32_t legacyWidth) const {
    return IsoToCell(rx - ry + legacyWidth - 1, rx + ry - legacyWidth - 1);
}

// Decodes chunk after chunk, each with a header of four bytes, of which the first two give the
// packed size. The other two are passed over; the output position moves by what DecodeLzoBlock
// returns. A pack that ends early is no error: the rest of the output stays as the caller prepared
// it, which is zero-filled in ImportTiles.
void IsoMapImporter::UnpackLzoChunks(std::span<const uint8_t> packed, std::span<uint8_t> output) {
    if (output.empty()) return;
    std::size_t source = 0;
    std::size_t destination = 0;
    while (source < packed.size()) {
        if (packed.size() - source < 4)
            throw InvalidDataError(fmt::format("The chunk header at byte {} is cut short.", source));
        const uint16_t packedSize = ReadUInt16(packed, source);
        source += 4;
        // source cannot have passed the end here, as four bytes were known to be left, so the
        // unsigned subtraction does not wrap.
        if (packed.size() - source < packedSize)
            throw InvalidDataError(fmt::format("The chunk at byte {} reaches beyond the pack.", source - 4));
        destination += static_cast<std::size_t>(DecodeLzoBlock(packed, static_cast<int32_t>(source), packedSize, output,
                                                               static_cast<int32_t>(destination)));
        source += packedSize;
        // Once the output is full, any packed bytes that remain are ignored.
        if (destination >= output.size()) return;
    }
}

// Here the output must be filled completely: a pack that runs out before that is an error, unlike
// in UnpackLzoChunks. Each turn uses up at least the four header bytes, so chunks that unpack to
// nothing cannot keep the loop running forever. The scratch is overwritten from chunk to chunk and
// carries nothing between calls.
void IsoMapImporter::UnpackCommandLzChunks(std::span<const uint8_t> packed, std::span<uint8_t> output,
                                           std::span<uint8_t> scratch) {
    std::size_t source = 0;
    std::size_t destination = 0;
    while (destination < output.size()) {
        if (packed.size() < source + 4)
            throw InvalidDataError(fmt::format("The chunk header at byte {} lies beyond the pack.", source));
        const uint16_t packedSize = ReadUInt16(packed, source);
        const uint16_t unpackedSize = ReadUInt16(packed, source + 2);
        source += 4;
        if (packed.size() - source < packedSize)
            throw InvalidDataError(fmt::format("The chunk at byte {} reaches beyond the pack.", source - 4));
        // Keeps the copy below inside the output; destination never exceeds its size, so the
        // subtraction cannot wrap.
        if (output.size() - destination < unpackedSize)
            throw InvalidDataError(fmt::format("The chunk at byte {} overruns the layer.", source - 4));
        // The chunk alone is decoded, and exactly its stated length is kept:
        // bytes of an earlier chunk left in the scratch never enter the map.
        const int32_t decoded =
            DecodeCommandLz(packed.first(source + packedSize), scratch, static_cast<int32_t>(source), false);
        if (decoded != unpackedSize)
            throw InvalidDataError(
                fmt::format("The chunk at byte {} decodes to {} bytes, not {}.", source - 4, decoded, unpackedSize));
        std::memcpy(output.data() + destination, scratch.data(), unpackedSize);
        source += packedSize;
        destination += unpackedSize;
    }
}

void IsoMapImporter::ImportTiles(GridMap& map, const IniFile& ini, LegacySize legacySize) {
    const auto* tileSet = dynamic_cast<const TerrainTileSet*>(&map.Rules()->TileSet());
    if (tileSet == nullptr) throw InvalidCastError("The map's tile set is no terrain tile set.");
    const std::vector<uint8_t> pack = Base64Decode(SectionText(ini, TilePackSection));
    // A legacy row holds 2 * width - 1 cells, each with a record of 11 bytes. A 50 x 60 map has 99
    // * 60 = 5940 records, which take 65,340 bytes.
    const int64_t count = (2 * int64_t{legacySize.Width} - 1) * legacySize.Height;
    std::vector<uint8_t> records(static_cast<std::size_t>(count * 11 + 4));
    UnpackLzoChunks(pack, records);
    for (int64_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> record = std::span<const uint8_t>(records).subspan(i * 11, 11);
        // Within a record, bytes 0 and 2 start the column and the row, byte 4 the template id,
        // byte 8 is the index within the template and byte 9 the height.
        const int32_t rx = ReadUInt16(record, 0);
        const int32_t ry = ReadUInt16(record, 2);
        const uint16_t templateId = ReadUInt16(record, 4);
        const MapCoord coord = LegacyIsoToCell(rx, ry, legacySize.Width);
        // Records that fall outside the grid are passed over without a message.
        if (!map.Tiles().Contains(coord)) continue;
        // An id the tile set does not know becomes tile 0 of template 0, but the cell still gets
        // the height from its record.
        const bool known = tileSet->Templates().Contains(templateId);
        map.Tiles().Set(coord, known ? TerrainTileRef(templateId, record[8]) : TerrainTileRef(0, 0));
        map.Heights().Set(coord, record[9]);
    }
}

// Turns the local size, a position and an extent in legacy cells, into two inclusive corners. When
// the map has raised ground, the bottom edge is set 8 rows lower and then moved up until the map
// reports a visible row range.
void IsoMapImporter::SetMapBounds(GridMap& map, std::span<const int32_t> localSize) {
    if (localSize.size() < 4) throw IndexOutOfRangeError("The local map size needs four numbers.");
    // Held in 64 bits, so the sums below cannot overflow before the range check.
    const int64_t x = localSize[0], y = localSize[1], w = localSize[2], h = localSize[3];
    const Border border = MapBorder();
    const int64_t trim = BoundsTrim().second;
    bool elevated = false;
    for (PackedCell cell : map.AllCells())
        if (map.Heights()[cell] > 0) {
            elevated = true;
            break;
        }
    // For 2,5,40,50 with a border of 2 on the left and 4 on top and a trim of 0: left is 4, top
    // 14, right 43 and bottom 14 + 100 - 1 = 113, or 121 with raised ground.
    const int64_t left = x + border.Left;
    const int64_t top = 2 * y + border.Top;
    const int64_t right = left + w - 1;
    int64_t bottom = top + 2 * h - trim - 1 + (elevated ? 8 : 0);
    const std::string sizeText = fmt::format("{},{},{},{}", x, y, w, h);
    for (int64_t value : {left, top, right, bottom})
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw InvalidDataError(fmt::format("The local map size {} does not fit the map.", sizeText));
    const MapCoord topLeft(static_cast<int32_t>(left), static_cast<int32_t>(top));
    map.SetBounds(topLeft, MapCoord(static_cast<int32_t>(right), static_cast<int32_t>(bottom)));
    // A flat map keeps the computed bounds without the search.
    if (!elevated) return;
    // Either extreme value left in the range is taken as no row found at that end.
    const auto noCorner = [&map] {
        const auto [first, second] = map.VisibleRowRange();
        return first == std::numeric_limits<int32_t>::max() || second == std::numeric_limits<int32_t>::min();
    };
    // Stops at the top row: a local size that leaves no row in view is an
    // error, not an endless search.
    while (noCorner()) {
        if (bottom <= top)
            throw InvalidDataError(fmt::format("The local map size {} leaves no visible row.", sizeText));
        --bottom;
        // The range is asked of the map, so a new bottom row has to be set before the next test
        // can see it.
        map.SetBounds(topLeft, MapCoord(static_cast<int32_t>(right), static_cast<int32_t>(bottom)));
    }
}

// Turns the entries of one section into entities. A value is a comma list that starts with owner,
// type, health, column and row. An object off the map or of an unknown type is reported and
// skipped, while a number that does not parse ends the import.
void IsoMapImporter::ImportObjectSection(GridMap& map, const IniFile& ini, std::string_view sectionName,
                                         LegacySize legacySize) {
    const IniSection section = ini.GetSection(sectionName, true);
    const bool subCellSection = sectionName == SubCellObjectSection;
    std::vector<TextEntry> entries;
    for (const auto& [key, value] : section) {
        const std::vector<std::string_view> parts = SplitKeepingEmpty(value);
        const std::string owner(PartAt(parts, 0, value));
        const std::string type = AsciiLowerCase(PartAt(parts, 1, value));
        const auto rename = EntityTypeRenames().find(type);
        const bool renamed = rename != EntityTypeRenames().end();
        const std::string entityType = renamed ? rename->second : type;
        const auto health = ParseNumber<int16_t>(PartAt(parts, 2, value), "health");
        const auto rx = ParseNumber<int32_t>(PartAt(parts, 3, value), "legacy column");
        const auto ry = ParseNumber<int32_t>(PartAt(parts, 4, value), "legacy row");
        // The facing is the sixth part, except in the sub-cell section, where that place holds the
        // sub-cell and the facing comes eighth.
        const auto facing = ParseNumber<uint8_t>(PartAt(parts, subCellSection ? 7 : 5, value), "facing");
        const std::optional<MapCoord> coord = LegacyCoordOnMap(*this, map, rx, ry, legacySize.Width);
        if (!coord.has_value()) {
            WriteLine(fmt::format("The object '{}' at {},{} lies outside the map; skipped.", entityType, rx, ry));
            continue;
        }
        EntityInitValues definition(entityType);
        definition.Add(std::make_shared<LocationInit>(coord->ToCell(map.GridTypeValue())));
        const std::span<const std::string> alternatives = AlternativeOwnerNames();
        const bool alternative = std::find(alternatives.begin(), alternatives.end(), owner) != alternatives.end();
        // The file's owner name is not kept: an owner listed in AlternativeOwnerNames becomes
        // AlternativeOwner, any other DefaultOwner.
        definition.Add(std::make_shared<OwnerInit>(std::string(alternative ? AlternativeOwner : DefaultOwner)));
        if (subCellSection) {
            const auto subCell = ParseNumber<uint8_t>(PartAt(parts, 5, value), "sub-cell");
            // The two numberings differ: 2 becomes 3, 3 becomes 1 and 4 becomes 2. Anything else
            // means slot 0, which is expressed by adding no SlotInit.
            const uint8_t slot = subCell == 2 ? 3 : subCell == 3 ? 1 : subCell == 4 ? 2 : 0;
            if (slot != 0) definition.Add(std::make_shared<SlotInit>(slot));
        }
        // 256 stands for full health and needs no entry. Other values become a percentage, rounded
        // towards zero: 128 gives 50 and 255 gives 99.
        if (health != 256) definition.Add(std::make_shared<HealthInit>(health * 100 / 256, false));
        // The legacy facing runs the other way round and starts elsewhere: 0 becomes 224 and 64
        // becomes 160. The mask wraps negative results, so 240 gives -16 and then 240.
        definition.Add(std::make_shared<FacingInit>(TurnAngle::FromFacing((224 - facing) & 0xFF)));
        if (renamed) definition.Add(std::make_shared<StateInit>(2));
        // Tested with the name after renaming, as that is the one stored in the map.
        if (!DefinesEntityType(map, entityType)) {
            WriteLine(fmt::format("Unknown entity type '{}' skipped.", entityType));
            continue;
        }
        // The pending entries are not in the map yet, so their count goes into the key to keep the
        // keys of this batch apart. Skipped objects do not raise it.
        entries.emplace_back(SharedText(NextEntityKey(map, entries.size(), EntityKeyPrefix)), definition.Save(),
                             SharedText());
    }
    AppendEntities(map, std::move(entries));
}

void IsoMapImporter::ImportTerrainObjects(GridMap& map, const IniFile& ini, LegacySize legacySize) {
    const IniSection section = ini.GetSection(TerrainObjectSection, true);
    std::vector<TextEntry> entries;
    for (const auto& [key, value] : section) {
        // The key is the position and the value the type; in the waypoint section the value is the
        // position.
        const auto index = ParseNumber<int32_t>(key, "terrain object index");
        std::string type = AsciiLowerCase(value);
        if (const auto rename = TerrainObjectRenames().find(type); rename != TerrainObjectRenames().end())
            type = rename->second;
        // Resolved before the type is checked, so a terrain object off the map ends the import
        // even if its type is unknown.
        const PackedCell cell = CellOfLegacyValue(*this, map, index, legacySize.Width, "terrain object");
        EntityInitValues definition(type);
        definition.Add(std::make_shared<LocationInit>(cell));
        definition.Add(std::make_shared<OwnerInit>(std::string(DefaultOwner)));
        if (!DefinesEntityType(map, type)) {
            WriteLine(fmt::format("Unknown entity type '{}' skipped.", type));
            continue;
        }
        entries.emplace_back(SharedText(NextEntityKey(map, entries.size(), EntityKeyPrefix)), definition.Save(),
                             SharedText());
    }
    AppendEntities(map, std::move(entries));
}

void IsoMapImporter::ImportWaypoints(GridMap& map, const IniFile& ini, LegacySize legacySize) {
    const IniSection section = ini.GetSection(WaypointSection, true);
    std::vector<TextEntry> entries;
    for (const auto& [key, value] : section) {
        const auto index = ParseNumber<int32_t>(value, "waypoint index");
        const PackedCell cell = CellOfLegacyValue(*this, map, index, legacySize.Width, "waypoint");
        // A key that is no number does not fail; its entry becomes an ordinary waypoint.
        const std::optional<int32_t> number = TryParseNumber<int32_t>(key);
        const bool spawn = number.has_value() && IsSpawnPointNumber(*number);
        EntityInitValues definition(std::string(spawn ? SpawnPointType : WaypointType));
        definition.Add(std::make_shared<LocationInit>(cell));
        definition.Add(std::make_shared<OwnerInit>(std::string(DefaultOwner)));
        entries.emplace_back(SharedText(NextEntityKey(map, entries.size(), EntityKeyPrefix)), definition.Save(),
                             SharedText());
    }
    AppendEntities(map, std::move(entries));
}

// Unpacks two layers of the same shape, the overlay types and a data byte for each, and links map
// cells to pack indices through indexGrid. Every cell with an overlay is then tried as an entity,
// as a resource and last with HandleOverlay; what none of them takes is reported.
void IsoMapImporter::ImportOverlays(GridMap& map, const IniFile& ini, LegacySize legacySize) {
    std::vector<uint8_t> types(PackSize);
    std::vector<uint8_t> data(PackSize);
    std::vector<uint8_t> scratch(PackSize);
    UnpackCommandLzChunks(Base64Decode(SectionText(ini, OverlayPackSection)), types, scratch);
    UnpackCommandLzChunks(Base64Decode(SectionText(ini, OverlayDataSection)), data, scratch);

    // -1, not a pack index: cells no legacy cell reaches read nothing.
    CellValueGrid<int32_t> indexGrid(map);
    indexGrid.Fill(-1);
    const int32_t width = legacySize.Width;
    for (int32_t i = 0; i < legacySize.Height; ++i)
        for (int32_t dx = 2 * width - 2; dx >= 0; --dx) {
            // Odd columns lie one staggered row lower, so dx and dy have the same parity and the
            // sum halved below is exact.
            const auto dy = static_cast<uint16_t>(2 * i + (dx & 1));
            const auto x = static_cast<uint16_t>(dx);
            const MapCoord coord = IsoToCell(x, dy);
            if (!map.Resources().Contains(coord)) continue;
            // Reverses the conversion in LegacyCoordOnMap. With width 50, x 39 and dy 19 give t
            // 29, rx 30 and ry 19 - 30 + 50 + 1 = 40.
            const int32_t t = (x + dy) / 2;
            const auto rx = static_cast<uint16_t>(t + 1);
            const auto ry = static_cast<uint16_t>(dy - rx + width + 1);
            indexGrid.Set(coord, ry * PackRowLength + rx);
        }

    std::vector<TextEntry> entries;
    // Starts only when the index grid is complete, since the entity step also looks at
    // neighbouring cells.
    for (PackedCell cell : map.AllCells()) {
        const int32_t stored = indexGrid[cell];
        if (stored < 0) continue;
        const int32_t index = CheckedPackIndex(stored);
        const uint8_t type = types[index];
        if (type == NoOverlay) continue;
        std::unique_ptr<EntityInitValues> definition;
        // True without a definition means the overlay is dealt with but this cell gets no entity;
        // it must not go on to the resource step.
        if (TryCreateOverlayEntity(cell, types, indexGrid, type, definition)) {
            if (definition != nullptr)
                entries.emplace_back(SharedText(NextEntityKey(map, entries.size(), EntityKeyPrefix)),
                                     definition->Save(), SharedText());
            continue;
        }
        CellResource resource;
        if (TryGetOverlayResource(type, data[index], resource)) {
            map.Resources().Set(cell, resource);
            continue;
        }
        if (!HandleOverlay(map, cell, data, indexGrid, type))
            WriteLine(fmt::format("Unhandled overlay at {} of type {}.", cell.ToString(), type));
    }
    AppendEntities(map, std::move(entries));
}

// Has three outcomes: false when the type names no entity, true with a definition to add, and true
// with a null definition when the overlay is used up without an entity on this cell.
bool IsoMapImporter::TryCreateOverlayEntity(PackedCell cell, std::span<const uint8_t> types,
                                            const CellValueGrid<int32_t>& indexGrid, uint8_t type,
                                            std::unique_ptr<EntityInitValues>& definition) {
    definition.reset();
    const std::map<uint8_t, std::string>& names = OverlayEntityNames();
    const auto name = names.find(type);
    if (name == names.end()) return false;
    // An empty name in the table drops the overlay silently.
    if (name->second.empty()) return true;
    // A run of one overlay makes one entity, on its last cell.
    const auto sameOverlay = [&](PackedCell neighbour) {
        // Compares entity names, not type numbers, so different overlay types listed under one
        // name belong to the same run.
        const int32_t index = NeighbourPackIndex(indexGrid, neighbour);
        if (index < 0 || types[index] == NoOverlay) return false;
        const auto other = names.find(types[index]);
        return other != names.end() && other->second == name->second;
    };
    const auto footprint = OverlayFootprints().find(type);
    if (footprint != OverlayFootprints().end()) {
        // With a width of 2 and the same overlay on columns 5, 6 and 7, cells 5 and 6 find it to
        // their right and give nothing, so only 7 makes the entity. Types without a footprint make
        // one on every cell.
        if (footprint->second.Width >= 2 && sameOverlay(cell + CellOffset(1, 0))) return true;
        if (footprint->second.Height >= 2 && sameOverlay(cell + CellOffset(0, 1))) return true;
    }
    definition = std::make_unique<EntityInitValues>(name->second);
    definition->Add(std::make_shared<LocationInit>(cell));
    definition->Add(std::make_shared<OwnerInit>(std::string(DefaultOwner)));
    AddOverlayDamage(type, *definition);
    return true;
}

// The result tells whether the type has a damage state at all, not whether health was added:
// states other than 4, 8 and 16 add none but still return true.
bool IsoMapImporter::AddOverlayDamage(uint8_t type, EntityInitValues& definition) {
    const auto state = OverlayDamageStates().find(type);
    if (state == OverlayDamageStates().end()) return false;
    const int32_t percent = state->second == 4 ? 75 : state->second == 8 ? 50 : state->second == 16 ? 25 : 0;
    if (percent != 0) definition.Add(std::make_shared<HealthInit>(percent, false));
    return true;
}

// Kind 0 stands for no resource. The first resource type that lists the overlay wins, and the
// resource is written even when the result is false, so callers must go by the result.
bool IsoMapImporter::TryGetOverlayResource(uint8_t type, uint8_t data, CellResource& resource) {
    uint8_t kind = 0;
    for (const auto& [resourceType, overlays] : ResourceOverlayTypes())
        if (std::find(overlays.begin(), overlays.end(), type) != overlays.end()) {
            kind = resourceType;
            break;
        }
    resource = CellResource(kind, data);
    return kind != 0;
}

// Takes no overlay, which makes ImportOverlays report it as unhandled.
bool IsoMapImporter::HandleOverlay(GridMap&, PackedCell, std::span<const uint8_t>, const CellValueGrid<int32_t>&,
                                   uint8_t) {
    return false;
}

void IsoMapImporter::ImportLighting(GridMap& map, const IniFile& ini) {
    const IniSection section = ini.GetSection(LightingSection);
    std::map<std::string, float, std::less<>> values;
    for (const auto& [key, value] : section) {
        if (std::find(std::begin(LightingKeys), std::end(LightingKeys), key) == std::end(LightingKeys)) {
            WriteLine(fmt::format("Unknown lighting key '{}' skipped.", key));
            continue;
        }
        values[key] = TypedObjectLoader::ParseFieldValueAs<float>(key, value);
    }
    // The level has no field of its own in this step but is subtracted from the fourth value,
    // which counts as 1 when the file does not give it: a level of 0.25 alone makes it 0.75.
    const std::string level(LightingKeys[5]);
    const std::string fourth(LightingKeys[3]);
    if (const auto found = values.find(level); found != values.end()) {
        const float levelValue = found->second;
        if (!values.contains(fourth)) values[fourth] = 1.0f;
        values[fourth] -= levelValue;
    }
    std::vector<TextEntry> fields;
    for (std::size_t i = 0; i < std::size(LightingFields); ++i) {
        const auto found = values.find(LightingKeys[i]);
        if (found == values.end()) continue;
        const float v = found->second;
        const bool isFifth = i == 4;
        // A value of 0 for the fifth field, or of 1 for another, is left out. If nothing remains,
        // the map gets no lighting component.
        if ((isFifth && v != 0.0f) || (!isFifth && v != 1.0f))
            fields.emplace_back(SharedText(LightingFields[i]), SharedText(FormatFloat(v)), SharedText());
    }
    if (fields.empty()) return;
    MergeIntoRules(map, {ComponentEntry(WorldEntry, LightingComponent, std::move(fields))});
}

void IsoMapImporter::ImportLightSources(GridMap& map, const IniFile& ini) {
    // Intensity, red, green and blue: the fourth, first, second and third
    // lighting fields.
    static constexpr std::size_t fieldOfKey[4] = {3, 0, 1, 2};
    std::vector<TextEntry> types;
    for (const std::string& typeName : LightSourceTypes()) {
        const IniSection section = ini.GetSection(typeName, true);
        std::vector<TextEntry> fields;
        for (const auto& [key, value] : section) {
            if (key == RangeKey) {
                const auto range = TypedObjectLoader::ParseFieldValueAs<int32_t>(key, value);
                // Multiplied in 64 bits so that the check can see an overflow: a range of
                // 600,000,000 gives 2,400,000,000, which is beyond int32_t and refused.
                const int64_t length = int64_t{range} * 4;
                if (length < std::numeric_limits<int32_t>::min() || length > std::numeric_limits<int32_t>::max())
                    throw InvalidDataError(fmt::format("The light range {} of {} is too large.", range, typeName));
                fields.emplace_back(SharedText(RangeField),
                                    SharedText(WorldLength(static_cast<int32_t>(length)).ToString()), SharedText());
                continue;
            }
            const auto* known = std::find(std::begin(LightSourceKeys), std::end(LightSourceKeys), key);
            // Keys outside the list are passed over silently, while ImportLighting reports them.
            if (known == std::end(LightSourceKeys)) continue;
            std::string text = value;
            // A decimal comma is accepted: 0,5 is read as 0.5.
            std::replace(text.begin(), text.end(), ',', '.');
            const float v = TypedObjectLoader::ParseFieldValueAs<float>(key, text);
            // The key's position selects the field through fieldOfKey: the second key, at position
            // 1, goes to lighting field 0.
            fields.emplace_back(SharedText(LightingFields[fieldOfKey[known - std::begin(LightSourceKeys)]]),
                                SharedText(FormatFloat(v)), SharedText());
        }
        if (!fields.empty()) types.push_back(ComponentEntry(typeName, LightSourceComponent, std::move(fields)));
    }
    // With no light source found the list is empty, and MergeIntoRules leaves the map as it is.
    MergeIntoRules(map, types);
}

} // namespace Veltor::Common
