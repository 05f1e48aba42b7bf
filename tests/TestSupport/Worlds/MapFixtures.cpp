/*
 * Builds test maps from code instead of files on disk. MapText and Format2Bytes produce the two
 * parts of a map, MapPackage puts them in a package, and LoadTestMap runs the three and loads the
 * result through the given content. That content supplies the shape, tile set and rule sets, and
 * records what it was asked for. Width and height go into both the text and the binary part, so
 * callers who build the parts separately must keep them equal.
 */
#include "TestSupport/Worlds/MapFixtures.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>

namespace Veltor::Testing {

TestTileSet::TestTileSet() {
    for (uint8_t i = 0; i < 16; ++i) Add(TerrainTileRef(1, i), TerrainTileInfo{0, 0, 0, {Grass, Grass}});
    for (uint8_t i = 0; i <= 20; ++i) Add(TerrainTileRef(2, i), TerrainTileInfo{1, 0, i, {Rock, Rock}});
}

// Leaves info untouched when the tile is unknown, so callers must look at the result first.
bool TestTileSet::TryGetTileInfo(TerrainTileRef tile, TerrainTileInfo& info) const {
    auto it = infos_.find(tile.Packed());
    if (it == infos_.end()) return false;
    info = it->second;
    return true;
}

std::shared_ptr<const GridShape> ParseShape(std::string_view rules) {
    // A shape is immutable and costly to build (its rings of offsets by
    // distance), and the worlds of the tests and fuzz targets build many of
    // the same few: each text is parsed once per process.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const GridShape>, std::less<>> shapes;
    // Held during the parse as well, so two threads asking for the same text cannot both build it.
    // If parsing throws, nothing has been stored and the next call tries again.
    const std::lock_guard lock(mutex);
    if (auto found = shapes.find(rules); found != shapes.end()) return found->second;
    auto shape = std::make_shared<const GridShape>(TextNode(SharedText(), ParseTextString(rules, "shape", true)));
    shapes.emplace(std::string(rules), shape);
    return shape;
}

std::vector<const MapPreviewContributor*> TestMapRules::PreviewContributors(std::string_view descriptorName) const {
    if (contributors_ == nullptr) return {};
    auto it = contributors_->find(descriptorName);
    // A null table and an unlisted descriptor both give an empty list.
    return it == contributors_->end() ? std::vector<const MapPreviewContributor*>() : it->second;
}

TestMapContent::TestMapContent(std::string_view shapeRules, ContentFileSystem* fileSystem)
    : shape_(ParseShape(shapeRules)), fileSystem_(fileSystem) {
    RegisterTypes(types);
}

std::shared_ptr<const MapRules> TestMapContent::CreateMapRules(const GridMap&, std::string_view tileSetId,
                                                               const RuleSections& sections) const {
    // The arguments are recorded before the failure below, so a test can see them even when the
    // rules fail to build. A null section is noted as "-", which keeps the later ones at their own
    // index.
    lastTileSetId = tileSetId;
    lastSections.clear();
    for (const TextNode* node : sections) lastSections.emplace_back(node != nullptr ? node->Value().View() : "-");
    if (failMapRules) throw ContentError("the map's rules are broken");
    // The rules refer to this content's tile set and contributor table without copying them, so
    // the content must outlive every rule set it makes.
    return std::make_shared<TestMapRules>(tileSet, &previewContributors);
}

// Ignores failMapRules, so default rules can still be made after the map's own have failed, and
// leaves the recorded arguments as they were.
std::shared_ptr<const MapRules> TestMapContent::CreateDefaultRules(std::string_view) const {
    return std::make_shared<TestMapRules>(tileSet, &previewContributors);
}

std::string MapText(int32_t width, int32_t height, std::string_view bounds, int32_t formatVersion,
                    std::string_view extra) {
    // The extra text starts right after the "Entities:" line, so indented lines at its start
    // belong to that section. It must bring its own line ends.
    return fmt::format("HeaderText: test\n"
                       "Title: Test map\n"
                       "SecondaryText: Tester\n"
                       "TileSetId: test-tiles\n"
                       "Tags: Conquest\n"
                       "FormatVersion: {}\n"
                       "Bounds: {}\n"
                       "HeaderNumber: 3\n"
                       "Size: {},{}\n"
                       "Players:\n"
                       "Entities:\n"
                       "{}",
                       formatVersion, bounds, width, height, extra);
}

ByteWriter& ByteWriter::U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

// The low byte goes first: 0x1234 is written as 34 12. U32 builds on this by writing its low half
// first.
ByteWriter& ByteWriter::U16(uint16_t value) {
    U8(static_cast<uint8_t>(value & 0xFF));
    return U8(static_cast<uint8_t>(value >> 8));
}

ByteWriter& ByteWriter::U32(uint32_t value) {
    U16(static_cast<uint16_t>(value & 0xFFFF));
    return U16(static_cast<uint16_t>(value >> 16));
}

// Width and height must fit in 16 bits, since the header stores them that way.
std::vector<uint8_t> Format2Bytes(int32_t width, int32_t height, const CellData& data) {
    const auto cells = static_cast<uint32_t>(width * height);
    const bool heights = static_cast<bool>(data.heightOf);
    ByteWriter w;
    w.U8(2).U16(static_cast<uint16_t>(width)).U16(static_cast<uint16_t>(height));
    // The header takes 1 + 2 + 2 + 3 * 4 = 17 bytes, so tiles start at 17. They take 3 bytes a
    // cell, heights 1 and resources 2. A 2 x 3 map has 6 cells: heights start at 17 + 18 = 35 and
    // resources at 17 + 24 = 41. Without heights their offset is 0 and resources start at 35.
    w.U32(17).U32(heights ? 17 + 3 * cells : 0).U32(17 + cells * (heights ? 4 : 3));
    for (int32_t u = 0; u < width; ++u) {
        for (int32_t v = 0; v < height; ++v) {
            TerrainTileRef tile = data.tileOf(u, v);
            w.U16(tile.TemplateId).U8(tile.TileIndex);
        }
    }
    if (heights)
        for (int32_t u = 0; u < width; ++u)
            for (int32_t v = 0; v < height; ++v) w.U8(data.heightOf(u, v));
    for (int32_t u = 0; u < width; ++u) {
        for (int32_t v = 0; v < height; ++v) {
            CellResource resource = data.resourceOf(u, v);
            w.U8(resource.Kind).U8(resource.Density);
        }
    }
    return w.Bytes();
}

std::shared_ptr<MemoryPackage> MapPackage(std::string text, const std::vector<uint8_t>& binary, std::string name) {
    // The binary part is copied by iterator range, so zero bytes within it are kept.
    return Package(std::move(name),
                   {{std::string(GridMap::TextFileName), std::move(text)},
                    {std::string(GridMap::BinaryFileName), std::string(binary.begin(), binary.end())}});
}

std::unique_ptr<GridMap> LoadTestMap(const MapContent& content, int32_t width, int32_t height, std::string_view bounds,
                                     const CellData& data, std::string_view extra) {
    return GridMap::Load(content,
                         MapPackage(MapText(width, height, bounds, 12, extra), Format2Bytes(width, height, data)));
}

} // namespace Veltor::Testing
