// Bytes as a terrain tile set file, cut into sprites by the tile table over
// frames made here (every image name gives one to four small frames of a
// pixel type its name picks). A set that reads may make the table raise
// only ContentError, with or without a missing-image callback (with one,
// names holding an 'x' fail to load and are reported); a table that builds
// answers every tile of every template with a sprite or the missing entry.

#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace Veltor;
using Fuzzing::Check;

using TileSetErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<KeyNotFoundError>>;
using TableErrors = Fuzzing::ErrorKinds<ContentError>;

// Sheets larger than this would only test the allocator.
constexpr int32_t LargestSheet = 1024;

class MadeFrame final : public ImageFrame {
public:
    MadeFrame(int32_t pixelType, Int2Pair size) : pixelType_(pixelType), size_(size) {
        const int32_t bytes = pixelType == 0 ? 1 : pixelType == 2 || pixelType == 4 ? 3 : 4;
        data_.assign(static_cast<std::size_t>(size.X * size.Y * bytes), 0x7F);
    }
    int32_t PixelType() const override { return pixelType_; }
    Int2Pair Size() const override { return size_; }
    Float2Vector Offset() const override { return {1.5f, -2.0f}; }
    std::span<const uint8_t> Data() const override { return data_; }

private:
    int32_t pixelType_;
    Int2Pair size_;
    std::vector<uint8_t> data_;
};

Common::TileEntryTable::Frames FramesOf(std::string_view name, bool failOnX) {
    if (failOnX && name.find('x') != std::string_view::npos) throw FileNotFoundError(std::string(name));
    const std::size_t h = std::hash<std::string_view>{}(name);
    Common::TileEntryTable::Frames frames;
    const int32_t count = static_cast<int32_t>(h % 4) + 1;
    const int32_t pixelType = static_cast<int32_t>((h >> 4) % 5);
    for (int32_t i = 0; i < count; ++i)
        frames.push_back(
            std::make_shared<MadeFrame>(pixelType, Int2Pair(1 + static_cast<int32_t>((i + (h >> 8)) % 6), 2)));
    return frames;
}

void Exercise(const Common::TerrainTileSet& set, bool withCallback) {
    std::unique_ptr<Common::TileEntryTable> table;
    Common::TileEntryTable::MissingImageCallback callback;
    if (withCallback) callback = [](uint16_t, const std::string& name) { Check(name.find('x') != std::string::npos); };
    if (!Fuzzing::Attempt<TableErrors>([&] {
            table = std::make_unique<Common::TileEntryTable>(
                set, [withCallback](std::string_view name) { return FramesOf(name, withCallback); }, callback);
        }))
        return;
    for (const auto& [id, tileTemplate] : set.Templates()) {
        const int32_t tiles = std::min(tileTemplate->TileCount() + 1, 256);
        for (int32_t index = 0; index < tiles; ++index) {
            const TerrainTileRef tile(id, static_cast<uint8_t>(index));
            const SpriteFrame& sprite = table->EntryForTile(tile);
            // A given variant 0 is always there.
            Check(table->HasEntry(tile, 0) == table->HasEntry(tile));
            Check(table->HasEntry(tile) == (&sprite != &table->MissingEntry()));
        }
    }
    table->Dispose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Veltor::Testing::MemoryFileSystem files{
        {"tilesets/fuzz.yaml", std::string(reinterpret_cast<const char*>(data), size)}};
    std::unique_ptr<Common::TerrainTileSet> set;
    if (!Fuzzing::Attempt<TileSetErrors>(
            [&] { set = std::make_unique<Common::TerrainTileSet>(files, "tilesets/fuzz.yaml"); }))
        return 0;
    if (set->TileSheetSize() > LargestSheet) return 0;
    Exercise(*set, false);
    Exercise(*set, true);
    return 0;
}
