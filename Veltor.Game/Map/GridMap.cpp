/*
 * Creates, loads, saves, resizes and queries a cell map whose layers keep derived data in step.
 * Loading reads the text fields first, because they give the size needed for the binary layers,
 * then attaches the layer handlers and derives rules, bounds, ramps and edge cells. On maps with
 * heights, a write to a tile or height reaches handlers that refresh the ramps and the projection
 * of cells onto the rows where they are drawn. Containment, clamping and preview rows on such maps
 * rest on that projection. It and the terrain type cache are built on demand, so even a const
 * query can change the map's caches.
 */
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/MapBinaryData.h"
#include "Veltor.Game/Map/MapCoordRange.h"
#include "Veltor.Game/Map/MapPreviewContributor.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTextField.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Text/AsciiChars.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>

namespace Veltor {

namespace Detail {

int32_t GridTypeOfMap(const GridMap& map) { return map.GridTypeValue(); }
Int2Pair SizeOfMap(const GridMap& map) { return map.Size(); }

} // namespace Detail

namespace {

constexpr std::string_view DefaultTitle = "Untitled map";
constexpr std::string_view DefaultSecondaryText = "Unknown author";
constexpr std::string_view DefaultTag = "Conquest";

// One shared empty list, so that a query returning a reference has something to return for
// coordinates outside the grid.
const std::vector<MapCoord>& NoCells() {
    static const std::vector<MapCoord> none;
    return none;
}

// The first element with the smallest (largest) V.
MapCoord SmallestV(const std::vector<MapCoord>& cells) {
    return *std::min_element(cells.begin(), cells.end(), [](MapCoord a, MapCoord b) { return a.V < b.V; });
}
MapCoord LargestV(const std::vector<MapCoord>& cells) {
    return *std::max_element(cells.begin(), cells.end(), [](MapCoord a, MapCoord b) { return a.V < b.V; });
}

// The upper limit is applied last, so an inverted interval gives high instead of the undefined
// behaviour of std::clamp: value 5 with low 3 and high 2 gives 2.
int32_t ClampTo(int32_t value, int32_t low, int32_t high) noexcept { return std::min(std::max(value, low), high); }

// Names holding the package separator bypass the map's own package in TryOpenFile and FileExists.
bool HasSeparator(std::string_view name) noexcept {
    return name.find(ContentFileSystem::PackageSeparator) != name.npos;
}

// Guards CreateBlank and Resize before they allocate a layer. Load makes the same test itself so
// that its error can name the package.
void CheckSize(int32_t gridType, int32_t width, int32_t height) {
    if (!MapBinaryData::IsSupportedSize(gridType, width, height))
        throw ArgumentOutOfRangeError("size", fmt::format("A map of {} x {} cells is not supported.", width, height));
}

} // namespace

// The description is built once, on the first call. Bounds is bound straight to bounds_, so a
// write through it changes that rectangle alone; SetBounds must run afterwards to refresh the
// inner and world bounds, as BuildDerivedData does. Size goes through its accessors because width
// and height are kept as two separate numbers.
const TypeInfo& GridMap::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GridMap>("GridMap")
                                      .Field("HeaderText", &GridMap::HeaderText)
                                      .Field("Title", &GridMap::Title)
                                      .Field("SecondaryText", &GridMap::SecondaryText)
                                      .Field("TileSetId", &GridMap::TileSetId)
                                      .Field("Tags", &GridMap::Tags)
                                      .Field("FirstEntryList", &GridMap::FirstEntryList)
                                      .Field("EntityEntries", &GridMap::EntityEntries)
                                      .Field("SectionNode1", &GridMap::SectionNode1)
                                      .Field("SectionNode2", &GridMap::SectionNode2)
                                      .Field("SectionNode3", &GridMap::SectionNode3)
                                      .Field("SectionNode4", &GridMap::SectionNode4)
                                      .Field("SectionNode5", &GridMap::SectionNode5)
                                      .Field("SectionNode6", &GridMap::SectionNode6)
                                      .Field("SectionNode7", &GridMap::SectionNode7)
                                      .Field("SectionNode8", &GridMap::SectionNode8)
                                      .Field("FormatVersion", &GridMap::FormatVersion)
                                      .Field("KeepPreview", &GridMap::KeepPreview)
                                      .Field("HeaderNumber", &GridMap::HeaderNumber)
                                      .Field("Bounds", &GridMap::bounds_)
                                      .NonPublicProperty("Size", &GridMap::Size, &GridMap::SetSize);
    return info;
}

// Keeps a plain pointer to the content, which must therefore outlive the map. Layers and rules are
// not made here, so an instance is ready for queries only after CreateBlank or Load has finished
// with it.
GridMap::GridMap(const MapContent& content, std::shared_ptr<ContentPackage> package)
    : Tags{std::string(DefaultTag)}, Package(std::move(package)), content_(&content), shape_(content.Shape()) {
    if (shape_ == nullptr) throw NullReferenceError("The content has no grid shape for its maps.");
}

GridMap::~GridMap() = default;

// Records the numbers only; no layer is reallocated. Load relies on them when it reads the binary
// data, and Resize calls this after it has replaced the layers.
void GridMap::SetSize(Int2Pair size) {
    width_ = size.X;
    height_ = size.Y;
}

// The size is recorded before CreateLayers, and the rules are built after the tiles are filled. No
// bounds are chosen here: they keep the member's initial value until a caller sets them.
std::unique_ptr<GridMap> GridMap::CreateBlank(const MapContent& content, const MapTileSet& tileSet, int32_t width,
                                              int32_t height) {
    std::unique_ptr<GridMap> map(new GridMap(content, nullptr));
    CheckSize(map->GridTypeValue(), width, height);
    map->Title = DefaultTitle;
    map->SecondaryText = DefaultSecondaryText;
    map->SetSize({width, height});
    map->TileSetId = tileSet.Id();
    // An empty node is still a present section, so BuildDerivedData hands the rule builder a
    // pointer to it rather than null.
    map->SectionNode1 = TextNode(SharedText(""));
    map->CreateLayers();
    // No handler is attached yet, so the fill starts no ramp or projection work; ResolveTiles
    // derives the ramps later.
    map->tiles_->FillAll(tileSet.DefaultTile());
    if (map->HasHeights()) map->SubscribeLayerHandlers();
    map->BuildDerivedData();
    return map;
}

// The text is read first, since its fields supply the version, the size and the tile set that the
// later steps depend on. A failure throws before the map is handed out, so a caller gets either a
// finished map or an exception.
std::unique_ptr<GridMap> GridMap::Load(const MapContent& content, std::shared_ptr<ContentPackage> package) {
    if (package == nullptr) throw ArgumentNullError("package");
    std::unique_ptr<GridMap> map(new GridMap(content, package));
    if (!package->Contains(TextFileName) || !package->Contains(BinaryFileName))
        throw ContentError(fmt::format("Package '{}' holds no map: it needs both '{}' and '{}'.", package->Name(),
                                       TextFileName, BinaryFileName));

    std::unique_ptr<Stream> text = package->GetStream(TextFileName);
    if (text == nullptr)
        throw ContentError(fmt::format("Package '{}' cannot open '{}'.", package->Name(), TextFileName));
    std::vector<TextEntry> entries;
    try {
        entries = ParseTextStream(*text, SharedText(package->Name() + std::string(TextSourceSuffix)), true);
    } catch (...) {
        // The stream is closed on the failing path too, and the parse error goes on unchanged.
        text->Close();
        throw;
    }
    text->Close();
    const TextNode root(SharedText(), std::move(entries));

    for (const MapTextField& binding : MapTextField::Table()) binding.LoadInto(*map, root);
    if (map->FormatVersion < MinimumFormatVersion)
        throw ContentError(fmt::format("Map format version {} of package '{}' is too old; {} or later is needed.",
                                       map->FormatVersion, package->Name(), MinimumFormatVersion));
    // Either key may be missing, which gives an empty list and not an error.
    const TextEntry* players = root.EntryWithKey(MapTextField::PlayersKey);
    const TextEntry* entities = root.EntryWithKey(MapTextField::EntitiesKey);
    map->FirstEntryList = players != nullptr ? TextEntryList(players->Node().ChildArray()) : TextEntryList();
    map->EntityEntries = entities != nullptr ? TextEntryList(entities->Node().ChildArray()) : TextEntryList();

    // The size comes from the package's text, so it is tested before the binary reader uses it to
    // build the layers.
    if (!MapBinaryData::IsSupportedSize(map->GridTypeValue(), map->width_, map->height_))
        throw ContentError(fmt::format("Package '{}' holds a map of {} x {} cells, which is not supported.",
                                       package->Name(), map->width_, map->height_));

    std::unique_ptr<Stream> binary = package->GetStream(BinaryFileName);
    if (binary == nullptr)
        throw ContentError(fmt::format("Package '{}' cannot open '{}'.", package->Name(), BinaryFileName));
    MapCellLayers layers;
    try {
        // The reader is given a seekable stream; one that cannot seek is first read whole into
        // memory. The move can leave binary null if that read fails, hence the null test in the
        // handler below.
        if (!binary->CanSeek()) binary = std::make_unique<MemoryStream>(ReadAllBytes(std::move(binary)), false);
        layers = MapBinaryData::Read(*binary, map->GridTypeValue(), map->width_, map->height_,
                                     map->shape_->MaximumTerrainHeight());
    } catch (...) {
        if (binary) binary->Close();
        RethrowNamingSource(fmt::format("{}:{}", package->Name(), BinaryFileName));
    }
    binary->Close();
    map->tiles_ = std::move(layers.Tiles);
    map->resources_ = std::move(layers.Resources);
    map->heights_ = std::move(layers.Heights);
    // The binary data brings no ramps. The layer starts new, and ResolveTiles fills it from the
    // ramp type of each tile.
    map->ramps_ = std::make_unique<CellValueGrid<uint8_t>>(*map);

    // Attached before BuildDerivedData, so that the tiles ResolveTiles substitutes also reach the
    // handlers. No tile may be written through Set between here and the building of the rules,
    // because the handlers look tiles up in the rules' tile set.
    if (map->HasHeights()) map->SubscribeLayerHandlers();
    map->BuildDerivedData();
    // The map knows its uid as the cache does: the editor's save tells the
    // cache which entry it replaces, and its menu asks the cache whether the
    // map is saved.
    map->Uid = ComputeUidForVersion(*package, map->FormatVersion);
    return map;
}

// Used for blank maps, which need all four layers new; Load takes three of them from the binary
// data.
void GridMap::CreateLayers() {
    tiles_ = std::make_unique<CellValueGrid<TerrainTileRef>>(*this);
    resources_ = std::make_unique<CellValueGrid<CellResource>>(*this);
    heights_ = std::make_unique<CellValueGrid<uint8_t>>(*this);
    ramps_ = std::make_unique<CellValueGrid<uint8_t>>(*this);
}

// For tiles the ramp handler is added before the projection handler, because ProjectCell reads the
// ramp to place a cell of odd height. The handlers capture this, so the map must stay at one
// address while its layers live.
void GridMap::SubscribeLayerHandlers() {
    tiles_->AddCellChanged([this](PackedCell cell) { UpdateRampOfCell(cell); });
    tiles_->AddCellChanged([this](PackedCell cell) { UpdateProjectionOfCell(cell); });
    heights_->AddCellChanged([this](PackedCell cell) { UpdateProjectionOfCell(cell); });
}

// The steps build on each other. The rules come first because ResolveTiles needs their tile set;
// the edge cells come after the bounds and the resolved tiles, because collecting them builds the
// projection, which on maps with heights looks up the tiles of the cells.
void GridMap::BuildDerivedData() {
    // The position in this array, not the number in the member's name, is what the rule builder
    // sees: slot 1 holds SectionNode5. Absent sections are passed as null, so the slots never
    // shift.
    const std::array<const std::optional<TextNode>*, 6> order{&SectionNode1, &SectionNode5, &SectionNode6,
                                                              &SectionNode8, &SectionNode7, &SectionNode4};
    MapContent::RuleSections sections{};
    for (std::size_t i = 0; i < order.size(); ++i) sections[i] = order[i]->has_value() ? &order[i]->value() : nullptr;
    try {
        rules_ = content_->CreateMapRules(*this, TileSetId, sections);
        if (rules_ == nullptr) throw NullReferenceError("The content built no rule set for the map.");
    } catch (const std::bad_alloc&) {
        // Running out of memory passes through; it must not mark the map's rules as invalid.
        throw;
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel,
                     fmt::format("The rules of map '{}' failed to build; its default rules stand in.", Title));
        WriteLogError(LogChannel, error);
        hasInvalidRules_ = true;
        rulesError_ = std::current_exception();
        // The default rules still use the map's own tile set id. Nothing catches a failure here,
        // so a map whose default rules cannot be built either is not created.
        rules_ = content_->CreateDefaultRules(TileSetId);
        if (rules_ == nullptr) throw NullReferenceError("The content built no default rule set for the map.");
    }

    const int32_t gridType = GridTypeValue();
    allCells_ =
        CellRegion(gridType, MapCoord(0, 0).ToCell(gridType), MapCoord(width_ - 1, height_ - 1).ToCell(gridType));
    // bounds_ holds an origin and a size while SetBounds takes inclusive corners: X 2 with width
    // 10 passes a last column of 11. The rectangle itself stays the same; the call derives the
    // inner bounds, the world bounds and the projected cell list from it.
    SetBounds({bounds_.X, bounds_.Y}, {bounds_.X + bounds_.Width - 1, bounds_.Y + bounds_.Height - 1});
    customTerrain_ = std::make_unique<CellValueGrid<uint8_t>>(*this);
    // 255 means no override, so TerrainTypeIndexOfCell falls back to the type of the cell's tile.
    customTerrain_->FillAll(255);
    ResolveTiles();
    edgeCells_ = CollectEdgeCells();
    // These two handlers are attached whether or not the grid has heights, since the terrain type
    // cache serves both kinds of map.
    customTerrain_->AddCellChanged([this](PackedCell cell) { InvalidateTerrainType(cell); });
    tiles_->AddCellChanged([this](PackedCell cell) { InvalidateTerrainType(cell); });
}

// Gives each cell a tile the tile set knows and sets its ramp. It runs in two passes: the first
// changes the tiles in place without an event, the second announces the changed cells.
void GridMap::ResolveTiles() {
    const MapTileSet& tileSet = rules_->TileSet();
    const TerrainTileRef fallback = tileSet.DefaultTile();
    // Every unknown tile is replaced before the layer's listeners hear of
    // any: the height projection that the first one builds reads the tiles
    // of all cells, and would fail on one not yet replaced.
    std::vector<PackedCell> replaced;
    for (MapCoord mc : allCells_.MapCoords()) {
        TerrainTileRef& tile = tiles_->MutableAt(mc);
        TerrainTileInfo info;
        if (!tileSet.TryGetTileInfo(tile, info)) {
            const PackedCell cell = mc.ToCell(GridTypeValue());
            // tile refers into the layer, so the loaded value has to be recorded before the next
            // line overwrites it.
            ReplacedTiles.Set(cell, tile);
            tile = fallback;
            replaced.push_back(cell);
            // The lookup of the unknown tile failed, so the ramp type is taken from the fallback.
            // This throws if the tile set lacks its own default tile.
            info = TileInfoOf(fallback);
        }
        ramps_->Set(mc, info.RampType);
    }
    // The value is already stored; setting it again makes the layer tell its listeners.
    for (PackedCell cell : replaced) tiles_->Set(cell, fallback);
}

// The throwing form of the lookup, for tiles expected to be known once ResolveTiles has run. It
// needs rules_ to be set.
TerrainTileInfo GridMap::TileInfoOf(TerrainTileRef tile) const {
    TerrainTileInfo info;
    if (!rules_->TileSet().TryGetTileInfo(tile, info))
        throw KeyNotFoundError(
            fmt::format("Tile {} is not in tile set '{}'.", tile.ToString(), rules_->TileSet().Id()));
    return info;
}

const RampShape& GridMap::RampOf(uint8_t rampType) const {
    std::span<const RampShape> ramps = shape_->Ramps();
    if (rampType >= ramps.size())
        throw IndexOutOfRangeError(
            fmt::format("Ramp type {} lies outside the {} ramp shapes.", rampType, ramps.size()));
    return ramps[rampType];
}

// The heights layer exists on grids without heights too, but null is passed for it there, so the
// writer can tell the two cases apart.
std::vector<uint8_t> GridMap::SaveBinaryData() const {
    return MapBinaryData::Write(binaryFormat_, *tiles_, *resources_, HasHeights() ? heights_.get() : nullptr);
}

// Saving.

namespace {

bool EndsWith(std::string_view text, std::string_view ending) noexcept {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The digits of a line "FormatVersion: <digits>" (white space allowed
// around the colon, anything after the digits); empty for any other line.
std::string_view VersionDigitsOf(std::string_view line) {
    constexpr std::string_view key = "FormatVersion";
    // The key must start the line, so an indented entry does not match.
    if (line.substr(0, key.size()) != key) return {};
    std::size_t i = key.size();
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    // Also turns away longer keys that merely begin with this one, such as "FormatVersionX: 3".
    if (i == line.size() || line[i] != ':') return {};
    ++i;
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    // For "FormatVersion: 12 abc" this is "12". The view points into the caller's line and must be
    // copied before that line changes, as ReadFormatVersion does by assigning it to a string.
    return line.substr(start, i - start);
}

} // namespace

// Puts an empty entry between two fields but none before the first or after the last, so three
// fields give five entries.
std::vector<TextEntry> GridMap::SaveTextEntries() const {
    std::vector<TextEntry> fields;
    for (const MapTextField& binding : MapTextField::Table()) binding.SaveFrom(*this, fields);
    std::vector<TextEntry> entries;
    entries.reserve(fields.size() * 2);
    for (TextEntry& entry : fields) {
        if (!entries.empty()) entries.emplace_back(SharedText(""), SharedText(""), SharedText());
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Writes the map into target, which then becomes the map's own package. When target is a different
// package, the other files of the old one are carried over first.
void GridMap::Save(const std::shared_ptr<WritableContentPackage>& target) {
    if (target == nullptr) throw ArgumentNullError("target");
    FormatVersion = SavedFormatVersion;
    // Everything is made before anything is written, so that a map that
    // cannot be rendered or written as text leaves the target untouched.
    const std::vector<uint8_t> preview = KeepPreview ? std::vector<uint8_t>() : RenderPreview();
    const std::string text = WriteTextNodesToString(SaveTextEntries());
    const std::vector<uint8_t> binary = SaveBinaryData();

    const ContentPackage* targetPackage = target.get();
    // The map does not hold the package's remaining files in memory, so they are copied from the
    // old package. The old text and binary files are copied along with them and then replaced by
    // the writes below. Nothing here removes files that target already has.
    if (Package != nullptr && Package.get() != targetPackage) {
        for (const std::string& name : Package->Contents()) {
            std::unique_ptr<Stream> stream = Package->GetStream(name);
            if (stream == nullptr) {
                // Folder packages list their sub-directories too.
                WriteLogLine(LogChannel, fmt::format("'{}' of package '{}' is not a file and is not copied.", name,
                                                     Package->Name()));
                continue;
            }
            target->Update(name, ReadAllBytes(std::move(stream)));
        }
    }
    // A kept preview is neither rendered nor written; when saving to another package, an existing
    // one arrives through the copy above.
    if (!KeepPreview) WriteFileIfChanged(PreviewFileName, preview, *target);
    WriteFileIfChanged(TextFileName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), *target);
    WriteFileIfChanged(BinaryFileName, binary, *target);

    // Package is replaced only after the writes, because WriteFileIfChanged compares target with
    // the old package. The uid comes last, since it is computed from the files just written.
    Package = target;
    Uid = ComputeUidForVersion(*target, FormatVersion);
}

// Skips the write when target is the map's current package and already holds the same bytes. For
// another package, a missing file or one that gives no stream, it writes without comparing.
void GridMap::WriteFileIfChanged(std::string_view name, std::span<const uint8_t> bytes,
                                 WritableContentPackage& target) const {
    if (Package.get() == static_cast<const ContentPackage*>(&target) && target.Contains(name)) {
        if (std::unique_ptr<Stream> stream = target.GetStream(name)) {
            const std::vector<uint8_t> old = ReadAllBytes(std::move(stream));
            // This form of std::equal also compares the lengths, so an old file that is just the
            // beginning of the new bytes counts as changed.
            if (std::equal(old.begin(), old.end(), bytes.begin(), bytes.end())) return;
        }
    }
    target.Update(name, bytes);
}

// Joins the bytes of the chosen files in the order the package lists them and hashes the result.
// The uid therefore depends on that order and on the contents, while the names only decide which
// files take part. The text and binary files must both be listed, or it throws.
std::string GridMap::ComputeUidForVersion(const ContentPackage& package, int32_t formatVersion) {
    const std::vector<std::string> names = package.Contents();
    for (std::string_view required : {TextFileName, BinaryFileName})
        if (std::find(names.begin(), names.end(), required) == names.end())
            throw FileNotFoundError(fmt::format("Package '{}' has no '{}'.", package.Name(), required),
                                    std::string(required));
    std::vector<uint8_t> selected;
    for (const std::string& name : names) {
        // A file is chosen by its ending, or by its exact name for the extra file. That one counts
        // only from UidExtraFileSince on, so its presence does not affect the uid of a map in an
        // earlier format.
        const bool chosen = std::any_of(std::begin(UidFileEndings), std::end(UidFileEndings),
                                        [&](std::string_view ending) { return EndsWith(name, ending); }) ||
                            (formatVersion >= UidExtraFileSince && name == UidExtraFileName);
        if (!chosen) continue;
        std::unique_ptr<Stream> stream = package.GetStream(name);
        if (stream == nullptr)
            throw FileNotFoundError(fmt::format("Package '{}' cannot open '{}'.", package.Name(), name), name);
        const std::vector<uint8_t> bytes = ReadAllBytes(std::move(stream));
        selected.insert(selected.end(), bytes.begin(), bytes.end());
    }
    return HashHexOfBytes(selected);
}

// Works on a package without loading its map. The result equals the Uid that Load stores as long
// as the scanned version is the one the full parse finds.
std::string GridMap::ComputeUid(const ContentPackage& package) {
    return ComputeUidForVersion(package, ReadFormatVersion(package));
}

// Scans the text line by line instead of parsing it and stops at the first line that yields
// digits. A version line without digits is passed over like any other line.
int32_t GridMap::ReadFormatVersion(const ContentPackage& package) {
    std::unique_ptr<Stream> stream = package.GetStream(TextFileName);
    if (stream == nullptr)
        throw FileNotFoundError(fmt::format("Package '{}' has no '{}'.", package.Name(), TextFileName),
                                std::string(TextFileName));
    std::string digits;
    try {
        StreamLines lines(*stream);
        while (digits.empty() && lines.MoveNext()) digits = VersionDigitsOf(lines.Current().Text());
    } catch (...) {
        stream->Close();
        throw;
    }
    stream->Close();
    if (digits.empty())
        throw ContentError(fmt::format("'{}' of package '{}' names no format version.", TextFileName, package.Name()));
    int32_t value = 0;
    // from_chars reports a number too large for int32 as an error: 2147483647 is accepted and
    // 2147483648 is not.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw ContentError(fmt::format("Format version {} of package '{}' is out of range.", digits, package.Name()));
    return value;
}

// Preview.

namespace {

// The preview's colours vary from save to save; maps may be previewed on
// several threads at once, so the one generator is guarded.
ArgbColor RandomPreviewColour(const ColourRange& range) {
    static std::mutex mutex;
    static MtRandom random;
    const std::lock_guard lock(mutex);
    return range.RandomBetween(random);
}

// Scales the three colour channels, holds them within 0 to 255 and makes the result opaque. A
// channel of 200 becomes 100 with factor 0.5, and 255 with factor 1.5, where the product would be
// 300.
ArgbColor Shade(ArgbColor colour, float factor) {
    auto channel = [factor](uint8_t c) {
        return SaturatingCast<int32_t>(std::clamp(factor * static_cast<float>(c), 0.0f, 255.0f));
    };
    return ArgbColor::FromArgb(255, channel(colour.R()), channel(colour.G()), channel(colour.B()));
}

// The index counts pixels, not bytes: pixel 3 starts at byte 12. The channel order must match the
// Rgba32 format that RenderPreview names when it encodes the buffer.
void PutPixel(std::vector<uint8_t>& pixels, std::size_t index, ArgbColor colour) {
    uint8_t* pixel = pixels.data() + index * 4;
    pixel[0] = colour.R();
    pixel[1] = colour.G();
    pixel[2] = colour.B();
    pixel[3] = colour.A();
}

} // namespace

// Returns the colours of the left and right pixel of a cell, drawn separately, so the two halves
// of one cell can differ. Both are brightened by the same factor, because the cell has one height.
std::pair<ArgbColor, ArgbColor> GridMap::TerrainColoursOfCell(MapCoord mc) const {
    const TerrainTileInfo info = TileInfoOf((*tiles_)[mc]);
    const ArgbColor left = RandomPreviewColour(info.Colours);
    const ArgbColor right = RandomPreviewColour(info.Colours);
    const MapTileSet& tileSet = rules_->TileSet();
    const float low = tileSet.LowHeightBrightness(), high = tileSet.HighHeightBrightness();
    // Two brightness values of exactly 1 leave the drawn colours untouched, including their alpha,
    // which Shade would set to 255.
    if (low == 1.0f && high == 1.0f) return {left, right};
    // A grid without heights has a maximum height of 0: its cells all
    // count as height 0 instead of dividing by zero.
    const int32_t maximum = shape_->MaximumTerrainHeight();
    const float fraction = maximum == 0 ? 0.0f : static_cast<float>((*heights_)[mc]) / static_cast<float>(maximum);
    // With low 0.5, high 1.5 and a cell at height 4 of 16, the fraction is 0.25 and the factor
    // 0.75.
    const float factor = low + (high - low) * fraction;
    return {Shade(left, factor), Shade(right, factor)};
}

// Collects the cells painted by the map's entities and then by the world's contributors, settles
// which rows and columns to show, and encodes them as a PNG. The world's contributors run last, so
// they win where both paint the same cell.
std::vector<uint8_t> GridMap::RenderPreview() const {
    std::vector<MapPreviewCell> painted;
    const TypeRegistry& initTypes = content_->ObjectTypes();
    for (const TextEntry& entry : EntityEntries.Entries()) {
        const std::string_view descriptor = entry.Node().Value().View();
        const std::vector<const MapPreviewContributor*> contributors = rules_->PreviewContributors(descriptor);
        // Entries that nobody draws are skipped before their init values are parsed, so bad values
        // in them cannot fail the preview.
        if (contributors.empty()) continue;
        const EntityInitValues inits = EntityInitValues::FromNode(entry.Node(), initTypes);
        for (const MapPreviewContributor* contributor : contributors)
            contributor->AddPreviewCells(*this, descriptor, &inits, painted);
    }
    for (const MapPreviewContributor* contributor : rules_->PreviewContributors(WorldDescriptorName))
        contributor->AddPreviewCells(*this, WorldDescriptorName, nullptr, painted);

    // 64 bits: the bounds come from the map's text and may be anything.
    int64_t first = bounds_.Y, end = static_cast<int64_t>(bounds_.Y) + bounds_.Height;
    if (HasHeights()) {
        const auto [low, high] = VisibleRowRange();
        if (low == std::numeric_limits<int32_t>::max() || high == std::numeric_limits<int32_t>::min())
            throw ContentError(
                fmt::format("No row of map '{}' can be seen inside the bounds {}.", Title, bounds_.ToString()));
        // The rows run from first up to but not including end. The high value of VisibleRowRange
        // is found on the row just past the bounds, so it serves as the exclusive end.
        first = low;
        end = high;
    }
    const int64_t left = bounds_.X, right = static_cast<int64_t>(bounds_.X) + bounds_.Width;
    // Checked before anything is allocated, and so that every cell read
    // below lies in the grid.
    if (end <= first || right <= left || first < 0 || end > height_ || left < 0 || right > width_)
        throw ContentError(fmt::format("The preview of map '{}' would cover rows {} to {} and columns {} to {}, "
                                       "which is no area of its {} x {} cells.",
                                       Title, first, end - 1, left, right - 1, width_, height_));
    const auto rows = static_cast<int32_t>(end - first);
    const int32_t columns = bounds_.Width;

    // Later contributions paint over earlier ones.
    OrderedMap<MapCoord, ArgbColor> contributions;
    for (const MapPreviewCell& cell : painted) contributions.Set(cell.Coord, cell.Colour);

    const bool rectangular = IsRectangular();
    // Rows of a diamond grid are shifted by half a cell, so a cell takes two pixels and one column
    // of pixels is cut off: 3 columns give a width of 5.
    const int32_t width = rectangular ? columns : 2 * columns - 1;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 4);
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t v = static_cast<int32_t>(first) + i;
        const std::size_t row = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
        for (int32_t j = 0; j < columns; ++j) {
            const MapCoord mc(bounds_.X + j, v);
            const ArgbColor* contribution = contributions.Find(mc);
            // A contribution with alpha 0 lets the terrain show, yet it has already replaced any
            // earlier contribution to the same cell.
            const auto [left, right] = contribution != nullptr && contribution->A() != 0
                                           ? std::pair(*contribution, *contribution)
                                           : TerrainColoursOfCell(mc);
            if (rectangular) {
                // On a rectangular grid a cell is one pixel, and the second colour is not used.
                PutPixel(pixels, row + static_cast<std::size_t>(j), left);
                continue;
            }
            // Odd rows sit one pixel further right. With a width of 5, an even row starts at x 0
            // and loses the left half of its first cell, while an odd row ends at x 5 and loses
            // the right half of its last. The two range tests below do this cutting; v is not
            // negative here, so v % 2 is 0 or 1.
            const int32_t x = 2 * j + v % 2;
            if (x - 1 >= 0) PutPixel(pixels, row + static_cast<std::size_t>(x - 1), left);
            if (x < width) PutPixel(pixels, row + static_cast<std::size_t>(x), right);
        }
    }
    return RawImage(std::move(pixels), RawImageFormat::Rgba32, width, rows).EncodePng();
}

// Keeps the values where the old and new grids overlap, counted from (0,0), and fills new cells
// with the old value at (0,0). Terrain overrides are the exception and are filled with 255,
// meaning none. The layers must be replaced before SetBounds runs, which clamps to the new heights
// layer.
void GridMap::Resize(int32_t width, int32_t height) {
    CheckSize(GridTypeValue(), width, height);
    const Int2Pair size(width, height);
    const MapCoord origin(0, 0);
    // The fill value refers into the old layer. That works because ResizedCopy has finished before
    // the assignment releases the old layer.
    tiles_ = tiles_->ResizedCopy(size, tiles_->GetAtMapCoord(origin));
    resources_ = resources_->ResizedCopy(size, resources_->GetAtMapCoord(origin));
    heights_ = heights_->ResizedCopy(size, heights_->GetAtMapCoord(origin));
    ramps_ = ramps_->ResizedCopy(size, ramps_->GetAtMapCoord(origin));
    customTerrain_ = customTerrain_->ResizedCopy(size, 255);
    SetSize(size);
    const int32_t gridType = GridTypeValue();
    allCells_ = CellRegion(gridType, origin.ToCell(gridType), MapCoord(width - 1, height - 1).ToCell(gridType));

    // The copies start without listeners, and the caches have the old size:
    // without this the layers would stop keeping each other up to date.
    terrainTypeCache_.reset();
    cellProjections_.reset();
    coordCells_.reset();
    projectedHeights_.reset();
    // Clearing the flag makes EnsureProjection rebuild at the new size on the next query;
    // resetting the pointers alone would leave queries reading null grids.
    projectionBuilt_ = false;
    if (HasHeights()) SubscribeLayerHandlers();
    customTerrain_->AddCellChanged([this](PackedCell cell) { InvalidateTerrainType(cell); });
    tiles_->AddCellChanged([this](PackedCell cell) { InvalidateTerrainType(cell); });

    // Leaves a border of one cell on each side: a map of 100 x 80 gets the corners (1,1) and
    // (98,78), which is 98 columns and 78 rows.
    SetBounds({1, 1}, {width - 2, height - 2});
}

// Both corners are inclusive. All rectangles and lists derived from the bounds are recomputed
// here, so bounds_ should not be changed without this call. The heights layer must already exist,
// because the projected list is clamped to it.
void GridMap::SetBounds(MapCoord topLeft, MapCoord bottomRight) {
    bounds_ = IntRect(topLeft.U, topLeft.V, bottomRight.U - topLeft.U + 1, bottomRight.V - topLeft.V + 1);
    const uint8_t maximum = shape_->MaximumTerrainHeight();
    // The inner bounds hold cells that stay within the bounds at any allowed height, so
    // MapCoordInBounds can accept them without the projection. An odd height can reach one row
    // further up than its own value: with a maximum of 15 that is 16 rows, and the margin is 17.
    // With a maximum of 16 a margin of 16 is enough. One column is taken off each side because odd
    // heights also reach a neighbouring column.
    const auto margin = static_cast<uint8_t>(maximum % 2 == 0 ? maximum : maximum + 2);
    innerBounds_ =
        IntRect(topLeft.U + 1, topLeft.V + margin, bounds_.Width - 2, bottomRight.V + 1 - topLeft.V - margin);
    if (IsRectangular()) {
        topLeftBound_ = Int3Position(topLeft.U * 1024, topLeft.V * 1024, 0);
        bottomRightBound_ = Int3Position(bottomRight.U * 1024 - 1, (bottomRight.V + 1) * 1024 - 1, 0);
    } else {
        // Neighbouring columns of a diamond grid lie 1448 units apart but its rows only 724,
        // because the rows interlock.
        topLeftBound_ = Int3Position(topLeft.U * 1448, topLeft.V * 724, 0);
        bottomRightBound_ = Int3Position(bottomRight.U * 1448 - 1, (bottomRight.V + 1) * 724 - 1, 0);
    }
    projectedCellsInBounds_ = ProjectedRegionCoords(topLeft, bottomRight);
}

// Both corners are clamped to the grid, so bounds that reach past it still list only coordinates
// that exist. On a diamond grid with a maximum height of 16, the list runs up to 16 rows below the
// bounds.
std::vector<MapCoord> GridMap::ProjectedRegionCoords(MapCoord topLeft, MapCoord bottomRight) const {
    // Cells up to the maximum height below the bounds can be drawn into them.
    const int32_t maximum = shape_->MaximumTerrainHeight();
    const int32_t extra = IsRectangular() ? maximum / 2 : maximum;
    const MapCoord first = heights_->Clamp(topLeft);
    const MapCoord last = heights_->Clamp(MapCoord(bottomRight.U, bottomRight.V + extra));
    std::vector<MapCoord> coords;
    for (MapCoord mc : MapCoordRange(first, last)) coords.push_back(mc);
    return coords;
}

// File access.

std::unique_ptr<Stream> GridMap::OpenFile(std::string_view name) const {
    std::unique_ptr<Stream> stream;
    if (!TryOpenFile(name, stream))
        // The map's own package comes first, then the content: most files a
        // map's rules ask for (images, sequences) are the content's.
        throw FileNotFoundError(fmt::format("The file '{}' is neither in the map{} nor in the content.", name,
                                            Title.empty() ? std::string() : fmt::format(" '{}'", Title)),
                                std::string(name));
    return stream;
}

// Tries the map's package for names without a separator, then the content's files. A name the
// package lists but cannot open, such as a sub-directory, falls through to the content. Without a
// file system the result of that second step is false.
bool GridMap::TryOpenFile(std::string_view name, std::unique_ptr<Stream>& stream) const {
    if (!HasSeparator(name) && Package != nullptr && Package->Contains(name)) {
        stream = Package->GetStream(name);
        if (stream != nullptr) return true;
    }
    ContentFileSystem* fileSystem = content_->FileSystem();
    return fileSystem != nullptr && fileSystem->TryOpen(name, stream);
}

// Looks in the same places and order as TryOpenFile, but goes by name only and opens nothing.
bool GridMap::FileExists(std::string_view name) const {
    if (!HasSeparator(name) && Package != nullptr && Package->Contains(name)) return true;
    ContentFileSystem* fileSystem = content_->FileSystem();
    return fileSystem != nullptr && fileSystem->Exists(name);
}

// A name without a separator is never external. With no file system to ask, a name that has one
// counts as external.
bool GridMap::IsExternalFile(std::string_view name) const {
    if (!HasSeparator(name)) return false;
    ContentFileSystem* fileSystem = content_->FileSystem();
    return fileSystem == nullptr || fileSystem->IsForeignName(name);
}

// Without a file system this returns false and leaves both output arguments untouched.
bool GridMap::TryGetPackageFile(std::string_view name, std::shared_ptr<ContentPackage>& package,
                                std::string& fileName) const {
    ContentFileSystem* fileSystem = content_->FileSystem();
    return fileSystem != nullptr && fileSystem->TryGetPackageContaining(name, package, fileName);
}

// Coordinates and queries.

Int3Position GridMap::DiamondCellCentre(PackedCell cell) const {
    const int32_t x = cell.X(), y = cell.Y();
    int32_t z = 0;
    uint8_t height = 0;
    if (heights_->TryGetValue(cell, height)) z = RampOf((*ramps_)[cell]).CentreHeight() + height * 724;
    // Cell (3,1) has its centre at X 2172 and Y 3620. Each height step adds 724 to Z, and a ramp
    // adds the height of its middle; a cell outside the grid keeps Z 0.
    return {(x - y) * 724 + 724, (x + y) * 724 + 724, z};
}

// A slot number past the grid shape's table gives the plain cell centre instead of an error, and a
// cell outside the grid gets the slot's flat offset.
Int3Position GridMap::SlotCentre(PackedCell cell, CellSlot slot) const {
    const Int3Position centre = CellCentre(cell);
    std::span<const Int3Offset> slots = shape_->SlotOffsets();
    if (slot >= slots.size()) return centre;
    Int3Offset offset = slots[slot];
    uint8_t ramp = 0;
    if (ramps_->TryGetValue(cell, ramp) && ramp != 0) {
        const RampShape& shape = RampOf(ramp);
        // The cell centre already includes the ramp's centre height, so only the difference
        // between the slot and the middle of the ramp is added.
        offset.Z += shape.HeightAt(offset.X, offset.Y) - shape.CentreHeight();
    }
    return centre + offset;
}

PackedCell GridMap::CellOfPosition(Int3Position position) const noexcept {
    if (IsRectangular()) return PackedCell(position.X / 1024, position.Y / 1024);
    // Reverses DiamondCellCentre. The division truncates towards zero, so the half-cell term takes
    // the sign of Y - X to round Y to the nearest cell on both sides of zero. For the centre
    // (2172, 3620), X is 5068 / 1448 = 3 and Y is 2172 / 1448 = 1.
    const int32_t s = position.Y > position.X ? 724 : -724;
    return PackedCell((position.X + position.Y - 724) / 1448, (position.Y - position.X + s) / 1448);
}

// Height moves a point up the screen, so Z is taken off Y first. The result is the coordinate the
// position is drawn over, not the one straight below it.
ProjectedMapCoord GridMap::PositionToMapCoord(Int3Position position) const noexcept {
    const PackedCell cell = CellOfPosition(Int3Position(position.X, position.Y - position.Z, 0));
    return ProjectedMapCoord(cell.ToMapCoord(GridTypeValue()));
}

// On flat ground this is just the height over the cell centre. A cell outside the grid is treated
// as flat.
int32_t GridMap::DiamondHeightAboveTerrain(Int3Position position) const {
    const PackedCell cell = CellOfPosition(position);
    const Int3Offset d = position - CellCentre(cell);
    uint8_t ramp = 0;
    if (ramps_->TryGetValue(cell, ramp) && ramp != 0) {
        const RampShape& shape = RampOf(ramp);
        // d.Z counts from the middle of the ramp, so the centre height is added back before the
        // surface height at this point is subtracted. With d.Z 0, a centre height of 362 and a
        // surface height of 100, the position is 262 above the ground.
        return d.Z + shape.CentreHeight() - shape.HeightAt(d.X, d.Y);
    }
    return d.Z;
}

IntRotation GridMap::TerrainOrientation(PackedCell cell) const {
    uint8_t ramp = 0;
    // Ramp type 0 is looked up here like any other, so the grid's table needs an entry for flat
    // ground.
    if (ramps_->TryGetValue(cell, ramp)) return RampOf(ramp).Orientation();
    return IntRotation::Zero;
}

// Height steps are ignored on a rectangular grid. On a diamond grid the offset (1,0) with 2 steps
// gives (724, 724, 1448).
Int3Offset GridMap::OffsetToWorld(CellOffset offset, int32_t heightSteps) const noexcept {
    if (IsRectangular()) return {offset.X * 1024, offset.Y * 1024, 0};
    return {(offset.X - offset.Y) * 724, (offset.X + offset.Y) * 724, heightSteps * 724};
}

TurnAngle GridMap::FacingBetweenCells(PackedCell from, PackedCell to, TurnAngle fallback) const {
    const Int3Offset d = CellCentre(to) - CellCentre(from);
    if (d.HorizontalLengthSquared() == 0) return fallback;
    // Movers ask this of neighbour cells at every step, and the arc tangent
    // is dear: the yaws of the neighbour offsets of a rectangular map are
    // worked out once. The height plays no part in a yaw.
    static const std::array<TurnAngle, 9> neighbourYaws = [] {
        std::array<TurnAngle, 9> yaws{};
        for (int32_t i = 0; i < 9; ++i)
            yaws[static_cast<std::size_t>(i)] = Int3Offset((i % 3 - 1) * 1024, (i / 3 - 1) * 1024, 0).Yaw();
        return yaws;
    }();
    // Works the table index back from the offset. For (1024, -1024) it is (-1 + 1) * 3 + 1 + 1 =
    // 2, the entry made from column 1 and row -1. The middle entry, 4, is not read, since equal
    // positions returned the fallback above.
    if ((d.X == 0 || d.X == 1024 || d.X == -1024) && (d.Y == 0 || d.Y == 1024 || d.Y == -1024))
        return neighbourYaws[static_cast<std::size_t>((d.Y / 1024 + 1) * 3 + d.X / 1024 + 1)];
    return d.Yaw();
}

bool GridMap::Contains(PackedCell cell) const {
    if (!IsRectangular()) {
        // A diamond grid has no cells with X below Y, so they are refused before the conversion
        // could give them a coordinate of the grid.
        if (cell.X() < cell.Y()) return false;
        return ContainsMapCoord(cell.ToMapCoord(GridTypeValue()));
    }
    // Cell and map coordinates are the same on a rectangular grid, so one rectangle test answers
    // for a map without heights.
    if (!HasHeights()) return bounds_.Contains(cell.X(), cell.Y());
    return ContainsMapCoord(cell.ToMapCoord(GridTypeValue()));
}

// The terrain override layer serves here only as a record of the grid's size, so this works only
// once BuildDerivedData has created it.
bool GridMap::ContainsMapCoord(MapCoord mc) const {
    if (!customTerrain_->Contains(mc)) return false;
    return MapCoordInBounds(mc);
}

// With heights, a cell is inside when all coordinates it is drawn onto are inside. A cell lifted
// off the grid has none and is outside, which needs its own test because all_of is true for an
// empty list. For example, a cell on row 5 with height 6 would be drawn on row -1.
bool GridMap::MapCoordInBounds(MapCoord mc) const {
    if (!HasHeights()) return bounds_.Contains(mc.U, mc.V);
    if (innerBounds_.Contains(mc.U, mc.V)) return true;
    std::span<const ProjectedMapCoord> projected = ProjectedCellsAt(mc);
    if (projected.empty()) return false;
    return std::all_of(projected.begin(), projected.end(),
                       [this](ProjectedMapCoord pc) { return bounds_.Contains(pc.U, pc.V); });
}

// The rectangle's far edge is exclusive, hence the -1: X 1 with width 98 clamps to columns 1 to
// 98.
MapCoord GridMap::ClampMapCoord(MapCoord mc) const noexcept {
    return {ClampTo(mc.U, bounds_.X, bounds_.X + bounds_.Width - 1),
            ClampTo(mc.V, bounds_.Y, bounds_.Y + bounds_.Height - 1)};
}

// With heights, a coordinate outside is moved in three steps: it is clamped to the grid, followed
// to the place where it is drawn, and that place is clamped to the bounds. The answer is then a
// cell seen there or on a nearby row.
MapCoord GridMap::ClampToVisibleMapCoord(MapCoord mc) const {
    if (!HasHeights()) return ClampMapCoord(mc);
    if (MapCoordInBounds(mc)) return mc;

    EnsureProjection();
    const int32_t u = ClampTo(mc.U, bounds_.X, bounds_.X + bounds_.Width);
    const MapCoord c = cellProjections_->Clamp(MapCoord(u, mc.V));
    std::span<const ProjectedMapCoord> projected = ProjectedCellsAt(c);
    MapCoord target = !projected.empty() ? projected.front().ToMapCoord()
                                         : MapCoord(c.U, ClampTo(c.V, bounds_.Y, bounds_.Y + bounds_.Height));
    target = ClampMapCoord(target);

    if (const std::vector<MapCoord>* cells = FindCoveredRow(target)) return SmallestV(*cells);
    WriteLogLine(LogChannel, fmt::format("No visible cell was found near {}.", c.ToString()));
    // With no covered row nearby, the coordinate clamped to the grid is returned, so the result
    // can lie outside the bounds.
    return c;
}

PackedCell GridMap::ClampCell(PackedCell cell) const {
    return ClampToVisibleMapCoord(cell.ToMapCoord(GridTypeValue())).ToCell(GridTypeValue());
}

// Returns the cells drawn on the target row or else on the nearest covered row of the same column,
// or null when the search finds none. The target row itself gets no bounds test, because
// NearestEdgeCoord may pass the row just past them.
const std::vector<MapCoord>* GridMap::FindCoveredRow(MapCoord target) const {
    const std::vector<MapCoord>* cells = &CellsProjectedOnto(ProjectedMapCoord(target));
    // Rows above and below in turn: -1, +1, -2, +2, ...
    const int32_t limit = 2 * shape_->MaximumTerrainHeight();
    // i = 2, 3, 4, 5 stands for the offsets -1, +1, -2, +2, so a row above wins over one equally
    // far below. With a maximum height of 4, i runs to 8 and the search covers 4 rows up and 3
    // down. Rows outside the bounds are stepped over without ending the search.
    for (int32_t i = 2; cells->empty() && i <= limit; ++i) {
        const int32_t row = target.V + (i % 2 == 0 ? -(i / 2) : i / 2);
        if (row < bounds_.Y || row >= bounds_.Y + bounds_.Height) continue;
        cells = &CellsProjectedOnto(ProjectedMapCoord(target.U, row));
    }
    return cells->empty() ? nullptr : cells;
}

PackedCell GridMap::ChooseRandomCell(MtRandom& random) const {
    if (bounds_.Width < 0 || bounds_.Height < 0)
        throw ArgumentOutOfRangeError("Bounds", fmt::format("The bounds {} have a negative size.", bounds_.ToString()));
    // The coordinates the draws can reach; one of them must have a cell, or
    // the drawing below would never end.
    const int32_t columns = bounds_.Width > 1 ? bounds_.Width : 1, rows = bounds_.Height > 1 ? bounds_.Height : 1;
    bool any = false;
    for (int32_t v = 0; v < rows && !any; ++v)
        for (int32_t u = 0; u < columns && !any; ++u)
            any = !CellsProjectedOnto(ProjectedMapCoord(bounds_.X + u, bounds_.Y + v)).empty();
    if (!any)
        throw InvalidOperationError(fmt::format(
            "No cell is drawn inside the bounds {}: there is no random cell to choose.", bounds_.ToString()));

    // Draws a coordinate until one with cells comes up, then draws one of those cells. A cell
    // drawn on several coordinates can be reached through each of them. The number of draws taken
    // from random varies, which matters when others share the generator.
    for (;;) {
        const int32_t u = bounds_.X + random.Next(bounds_.Width);
        const int32_t v = bounds_.Y + random.Next(bounds_.Height);
        const std::vector<MapCoord>& cells = CellsProjectedOnto(ProjectedMapCoord(u, v));
        if (cells.empty()) continue;
        const MapCoord chosen = cells[static_cast<std::size_t>(random.Next(static_cast<int32_t>(cells.size())))];
        return chosen.ToCell(GridTypeValue());
    }
}

// Looks in the cache first, then at the cell's override, then at its tile. The cache entries have
// 16 bits, so the marker 0xFFFF for "not known yet" cannot be mistaken for one of the 256 possible
// types.
uint8_t GridMap::TerrainTypeIndexOfCell(PackedCell cell) const {
    if (terrainTypeCache_ == nullptr) {
        terrainTypeCache_ = std::make_unique<CellValueGrid<uint16_t>>(*this);
        terrainTypeCache_->FillAll(0xFFFF);
    }
    const MapCoord mc = cell.ToMapCoord(GridTypeValue());
    const int32_t index = terrainTypeCache_->IndexOf(mc);
    const uint16_t cached = terrainTypeCache_->GetAtIndex(index);
    if (cached != 0xFFFF) return static_cast<uint8_t>(cached);
    uint8_t type = customTerrain_->GetAtMapCoord(mc);
    if (type == 255) type = TileInfoOf(tiles_->GetAtMapCoord(mc)).TerrainTypeIndex;
    terrainTypeCache_->SetAtIndex(index, type);
    return type;
}

// Runs when the tile or the override of a cell changes and leaves the new type to the next query.
// Before the first query there is no cache and nothing to do.
void GridMap::InvalidateTerrainType(PackedCell cell) {
    if (terrainTypeCache_ != nullptr) terrainTypeCache_->SetAtIndex(terrainTypeCache_->IndexOf(cell), 0xFFFF);
}

AnnulusCells GridMap::CellsInAnnulus(PackedCell centre, int32_t minRange, int32_t maxRange, bool allowOutside) const {
    if (minRange > maxRange)
        throw ArgumentError(fmt::format("The minimum range {} exceeds the maximum range {}.", minRange, maxRange),
                            "minRange");
    // The unsigned cast makes one test cover both ends: a maximum of -1 becomes 4294967295 and
    // fails as well. The check must precede the enumeration, which is limited to the distances in
    // this table.
    if (static_cast<uint32_t>(maxRange) >= shape_->OffsetsByDistance().size())
        throw ArgumentOutOfRangeError("maxRange", fmt::format("The maximum range {} exceeds the grid's limit of {}.",
                                                              maxRange, shape_->MaximumRange()));
    return AnnulusCells(*this, centre, minRange, maxRange, allowOutside);
}

int32_t GridMap::DistanceToEdge(Int3Position position, Int3Offset direction) const {
    // The position is moved to the point where it is drawn, as in PositionToMapCoord, since the
    // world bounds are flat rectangles.
    const int32_t px = position.X, py = position.Y - position.Z;
    auto steps = [](int32_t d, int32_t p, int32_t low, int32_t high) {
        // A direction without a component on this axis never reaches its edges. The largest number
        // makes the minimum below choose the other axis.
        if (d == 0) return std::numeric_limits<int32_t>::max();
        return Divide((d < 0 ? low : high) - p, d);
    };
    const int32_t tx = steps(direction.X, px, topLeftBound_.X, bottomRightBound_.X);
    const int32_t ty = steps(direction.Y, py, topLeftBound_.Y, bottomRightBound_.Y);
    // Each square fits in 62 bits, so their sum fits in unsigned 64.
    auto square = [](int32_t c) { return static_cast<uint64_t>(static_cast<int64_t>(c) * c); };
    const uint64_t length = IntegerSqrt(square(direction.X) + square(direction.Y) + square(direction.Z));
    // A vertical direction has int32-max steps: the product needs 64 bits.
    const int64_t distance = static_cast<int64_t>(std::min(tx, ty)) * static_cast<int64_t>(length);
    return static_cast<int32_t>(
        std::clamp<int64_t>(distance, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Height projection.

void GridMap::EnsureProjection() const {
    // The projection is a cache of the layers; a map is only ever created
    // non-const, so building it from a const query is sound.
    if (!projectionBuilt_) const_cast<GridMap*>(this)->BuildProjection();
}

void GridMap::BuildProjection() {
    if (projectionBuilt_) return;
    // Set before the loop, because UpdateProjectionOfCell calls EnsureProjection, which would
    // otherwise start the build again from inside itself.
    projectionBuilt_ = true;
    cellProjections_ = std::make_unique<CellValueGrid<std::vector<ProjectedMapCoord>>>(*this);
    coordCells_ = std::make_unique<CellValueGrid<std::vector<MapCoord>>>(*this);
    projectedHeights_ = std::make_unique<CellValueGrid<uint8_t>>(*this);
    for (MapCoord mc : allCells_.MapCoords()) coordCells_->MutableAt(mc).reserve(1);
    // This raises the projection event for each cell, so a listener attached before the first
    // query hears of the whole map.
    for (PackedCell cell : allCells_) UpdateProjectionOfCell(cell);
}

// Lists the coordinates a cell is drawn onto: one row up per height step, with coordinates outside
// the grid dropped. The list is therefore empty for a cell lifted off the top.
std::vector<ProjectedMapCoord> GridMap::ProjectCell(MapCoord mc) const {
    if (!heights_->Contains(mc)) return {};
    int32_t h = heights_->GetAtMapCoord(mc);
    if (h == 0) return {ProjectedMapCoord(mc)};
    // A ramp at an odd height counts as one step higher and so takes the simple even case: height
    // 3 with a ramp is drawn 4 rows up, on one coordinate.
    if (h % 2 == 1 && ramps_->GetAtMapCoord(mc) != 0) ++h;
    std::vector<ProjectedMapCoord> result;
    auto add = [&](int32_t u, int32_t v) {
        if (heights_->Contains(MapCoord(u, v))) result.emplace_back(u, v);
    };
    const int32_t u = mc.U, v = mc.V;
    if (h % 2 == 0) {
        add(u, v - h);
    } else {
        // An odd lift lands between the staggered rows and touches four coordinates. Cell (5,10)
        // with height 3 gives (4,7), (5,7), (5,8) and (5,6); from an odd row the neighbour is u +
        // 1 instead.
        add(v % 2 != 0 ? u + 1 : u - 1, v - h);
        add(u, v - h);
        add(u, v - h + 1);
        add(u, v - h - 1);
    }
    return result;
}

// Walks down the column to the first covered row and takes the cell with the largest V there, the
// one drawn in front. Its height is reduced by the offset of its tile. Running off the grid
// without finding a cell gives 0.
int32_t GridMap::ComputeProjectedHeight(ProjectedMapCoord pc) const {
    for (MapCoord row = pc.ToMapCoord();; ++row.V) {
        if (!coordCells_->Contains(row)) return 0;
        const std::vector<MapCoord>& cells = coordCells_->GetAtMapCoord(row);
        if (cells.empty()) continue;
        const MapCoord lowest = LargestV(cells);
        return heights_->GetAtMapCoord(lowest) - TileInfoOf(tiles_->GetAtMapCoord(lowest)).HeightOffset;
    }
}

// Moves one cell from its old places in the projection to its new ones after its tile or height
// has changed. If this call is what triggers the first build, the cell is handled twice, and the
// removal step keeps it from being listed twice.
void GridMap::UpdateProjectionOfCell(PackedCell cell) {
    const MapCoord mc = cell.ToMapCoord(GridTypeValue());
    if (!HasHeights()) {
        EnsureProjection();
        // Without heights a cell is drawn exactly on its own coordinate, so both directions of the
        // mapping are simply replaced.
        cellProjections_->MutableAt(mc) = {ProjectedMapCoord(mc)};
        std::vector<MapCoord>& covering = coordCells_->MutableAt(mc);
        covering.clear();
        covering.push_back(mc);
        cellProjectionChanged_.Raise(cell);
        return;
    }
    EnsureProjection();
    std::vector<ProjectedMapCoord>& projected = cellProjections_->MutableAt(mc);
    // The cell is taken out of the lists of its old places, and their heights are worked out again
    // without it. Otherwise it would still be found where it is no longer drawn.
    for (ProjectedMapCoord pc : projected) {
        std::vector<MapCoord>& covering = coordCells_->MutableAt(pc.ToMapCoord());
        auto found = std::find(covering.begin(), covering.end(), mc);
        if (found != covering.end()) covering.erase(found);
        projectedHeights_->SetAtMapCoord(pc.ToMapCoord(), static_cast<uint8_t>(ComputeProjectedHeight(pc)));
    }
    // Only now may the old list be overwritten, since the loop above needed it to find the places
    // to clear.
    projected = ProjectCell(mc);
    for (ProjectedMapCoord pc : projected) {
        coordCells_->MutableAt(pc.ToMapCoord()).push_back(mc);
        // Computed after the cell has joined the list, so that it counts as a candidate for the
        // front cell.
        const auto height = static_cast<uint8_t>(ComputeProjectedHeight(pc));
        projectedHeights_->SetAtMapCoord(pc.ToMapCoord(), height);
        // Uncovered rows above show what is seen here.
        for (MapCoord above(pc.U, pc.V - 1); coordCells_->Contains(above) && coordCells_->GetAtMapCoord(above).empty();
             --above.V)
            projectedHeights_->SetAtMapCoord(above, height);
    }
    cellProjectionChanged_.Raise(cell);
}

// The span points into the projection, so it must not be kept across a write to the cell's tile or
// height, or across Resize. Coordinates outside the grid give an empty span.
std::span<const ProjectedMapCoord> GridMap::ProjectedCellsAt(MapCoord mc) const {
    EnsureProjection();
    if (!cellProjections_->Contains(mc)) return {};
    return cellProjections_->GetAtMapCoord(mc);
}

// The reverse of ProjectedCellsAt, listing the cells seen at a coordinate. The reference is live:
// updates change the list under it, and Resize destroys it.
const std::vector<MapCoord>& GridMap::CellsProjectedOnto(ProjectedMapCoord pc) const {
    EnsureProjection();
    if (!coordCells_->Contains(pc.ToMapCoord())) return NoCells();
    return coordCells_->GetAtMapCoord(pc.ToMapCoord());
}

// Throws before the first build instead of starting one, unlike the two queries above. Querying
// ProjectedCellsAt first is one way to have it built.
uint8_t GridMap::ProjectedHeightAt(ProjectedMapCoord pc) const {
    if (!projectionBuilt_) throw InvalidOperationError("The map's height projection has not been built yet.");
    return projectedHeights_->GetAtMapCoord(pc.ToMapCoord());
}

// Finds the cell rows that fill the bounds by looking at two rows only, the first one and the one
// just past the last. If either shows no cell, its value stays at the int32 limit, which
// RenderPreview tests for.
std::pair<int32_t, int32_t> GridMap::VisibleRowRange() const {
    int32_t low = std::numeric_limits<int32_t>::max(), high = std::numeric_limits<int32_t>::min();
    // As for the edge cells: only the columns of the grid have cells.
    for (int32_t u = std::max(bounds_.X, 0), end = std::min(bounds_.X + bounds_.Width, width_); u < end; ++u) {
        const std::vector<MapCoord>& top = CellsProjectedOnto(ProjectedMapCoord(u, bounds_.Y));
        if (!top.empty()) low = std::min(low, SmallestV(top).V);
        const std::vector<MapCoord>& below = CellsProjectedOnto(ProjectedMapCoord(u, bounds_.Y + bounds_.Height));
        if (!below.empty()) high = std::max(high, LargestV(below).V);
    }
    return {low, high};
}

// Collects the cells seen along the four sides of the bounds. Along the bottom the cell with the
// largest V is taken, elsewhere the one with the smallest. A cell can be listed more than once,
// for instance at a corner, which both loops visit.
std::vector<PackedCell> GridMap::CollectEdgeCells() const {
    const int32_t top = bounds_.Y, bottom = bounds_.Y + bounds_.Height - 1;
    const int32_t left = bounds_.X, right = bounds_.X + bounds_.Width - 1;
    const int32_t gridType = GridTypeValue();
    std::vector<PackedCell> edges;
    auto add = [&](int32_t u, int32_t v, bool lowest) {
        const std::vector<MapCoord>& cells = CellsProjectedOnto(ProjectedMapCoord(u, v));
        if (!cells.empty()) edges.push_back((lowest ? LargestV(cells) : SmallestV(cells)).ToCell(gridType));
    };
    // Only coordinates of the grid have cells projected onto them. The
    // bounds come from the map's text and may reach far past the grid, so
    // each edge is walked only where it crosses the grid.
    for (int32_t u = std::max(left, 0), last = std::min(right, width_ - 1); u <= last; ++u) {
        add(u, top, false);
        add(u, bottom, true);
    }
    for (int32_t v = std::max(top, 0), last = std::min(bottom, height_ - 1); v <= last; ++v) {
        // A left or right column outside the grid gets the empty list from CellsProjectedOnto, so
        // add appends nothing for it.
        add(left, v, v == bottom);
        add(right, v, v == bottom);
    }
    return edges;
}

PackedCell GridMap::ChooseRandomEdgeCell(MtRandom& random) const {
    if (edgeCells_.empty()) throw InvalidOperationError("The map has no edge cells to choose from.");
    return edgeCells_[static_cast<std::size_t>(random.Next(static_cast<int32_t>(edgeCells_.size())))];
}

// Distances are compared as whole numbers, so cells at slightly different distances can tie; the
// first in list order then wins. The result is empty when the predicate accepts no edge cell.
std::optional<PackedCell> GridMap::NearestEdgeCellMatching(const std::function<bool(PackedCell)>& predicate,
                                                           PackedCell cell) const {
    std::optional<PackedCell> nearest;
    int32_t best = 0;
    for (PackedCell edge : edgeCells_) {
        if (!predicate(edge)) continue;
        const int32_t distance = IntegerSqrt(edge.Difference(cell).LengthSquared());
        if (!nearest || distance < best) {
            nearest = edge;
            best = distance;
        }
    }
    return nearest;
}

// Finds the side of the bounds nearest to the place where the cell is drawn, then a cell seen at
// that side. If none is found, the coordinate comes back unchanged.
MapCoord GridMap::NearestEdgeCoord(MapCoord mc) const {
    std::span<const ProjectedMapCoord> projected = ProjectedCellsAt(mc);
    // A coordinate that is drawn nowhere starts the search from the top left corner of the bounds.
    MapCoord target(bounds_.X, bounds_.Y);
    if (!projected.empty()) {
        const int32_t m = projected.front().U, f = projected.front().V;
        const int32_t o = m - bounds_.X < bounds_.Width / 2 ? bounds_.X : bounds_.X + bounds_.Width;
        const int32_t h = f - bounds_.Y < bounds_.Height / 2 ? bounds_.Y : bounds_.Y + bounds_.Height;
        // With bounds at (1,1) of 98 x 78, the place (10,40) has its nearer sides at column 1 and
        // row 79. They are 9 and 39 away, so the target is (1,40). Equal distances go to the top
        // or bottom side.
        target = std::abs(o - m) < std::abs(h - f) ? MapCoord(o, f) : MapCoord(m, h);
    }
    // On the row just past the bounds the cell with the largest V is chosen, otherwise the one
    // with the smallest, matching the choice made for the edge cells.
    if (const std::vector<MapCoord>* cells = FindCoveredRow(target))
        return target.V == bounds_.Y + bounds_.Height ? LargestV(*cells) : SmallestV(*cells);
    WriteLogLine(LogChannel, fmt::format("No edge cell was found near {}.", mc.ToString()));
    return mc;
}

PackedCell GridMap::NearestEdgeCell(PackedCell cell) const {
    return NearestEdgeCoord(cell.ToMapCoord(GridTypeValue())).ToCell(GridTypeValue());
}

// Runs after the tile has been stored, so it reads the new one. The tile layer's projection
// handler, attached after this one, needs the updated ramp.
void GridMap::UpdateRampOfCell(PackedCell cell) { ramps_->Set(cell, TileInfoOf((*tiles_)[cell]).RampType); }

} // namespace Veltor
