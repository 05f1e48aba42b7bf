#pragma once

// Terrain tile sets built in code for the tile table and terrain renderer
// tests: frames of one colour, a tile set read from text, and a map content
// whose rules use that tile set and whose world descriptor draws its terrain
// (the content also offers graphics: its frame loader hands out the frames
// registered under a file name).

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

// W x H pixels of one premultiplied colour, B, G, R, A bytes (pixel type 1).
class SolidFrame final : public ImageFrame {
public:
    SolidFrame(Int2Pair size, uint32_t argb, Float2Vector offset = {}) : size_(size), offset_(offset) {
        for (int32_t i = 0; i < size.X * size.Y; ++i)
            for (int shift : {0, 8, 16, 24}) data_.push_back(static_cast<uint8_t>(argb >> shift));
    }
    int32_t PixelType() const override { return 1; }
    Int2Pair Size() const override { return size_; }
    Float2Vector Offset() const override { return offset_; }
    std::span<const uint8_t> Data() const override { return data_; }

private:
    Int2Pair size_;
    Float2Vector offset_;
    std::vector<uint8_t> data_;
};

// Frames by image name; a name without frames fails to load.
struct FrameStore {
    std::map<std::string, Common::TileEntryTable::Frames, std::less<>> images;
    std::vector<std::string> requests;

    // count frames of w x h; frame i has the colour colours[i % size].
    void Add(const std::string& name, int32_t count, Int2Pair size, std::vector<uint32_t> colours,
             Float2Vector offset = {}) {
        Common::TileEntryTable::Frames frames;
        for (int32_t i = 0; i < count; ++i)
            frames.push_back(
                std::make_shared<SolidFrame>(size, colours[static_cast<std::size_t>(i) % colours.size()], offset));
        images[name] = std::move(frames);
    }
    Common::TileEntryTable::FrameSource Source() {
        return [this](std::string_view name) {
            requests.emplace_back(name);
            auto it = images.find(name);
            if (it == images.end()) throw FileNotFoundError(std::string(name));
            return it->second;
        };
    }
};

constexpr const char* TerrainTypesText = "TerrainTypes:\n"
                                         "\tA: \n\t\tType: Plain\n\t\tColor: 00FF00\n"
                                         "\tB: \n\t\tType: Water\n\t\tColor: 0000FF\n";

inline std::string TileSetText(std::string_view templates, std::string_view definition = "\tTileSetId: test\n") {
    return fmt::format("Definition:\n{}{}TileTemplates:\n{}", definition, TerrainTypesText, templates);
}

inline std::shared_ptr<const Common::TerrainTileSet> ReadTileSet(const std::string& text) {
    MemoryFileSystem files{{"tiles.yaml", text}};
    return std::make_shared<const Common::TerrainTileSet>(files, "tiles.yaml");
}

// Hands out the frames of the store for any file the file system has.
class StoreFrameLoader final : public FrameLoader {
public:
    explicit StoreFrameLoader(FrameStore& store) : store_(&store) {}
    bool TryParseFrames(Stream&, std::string_view fileName, Frames& frames) override {
        auto it = store_->images.find(fileName);
        if (it == store_->images.end()) return false;
        frames = it->second;
        return true;
    }

private:
    FrameStore* store_;
};

// A map content over one terrain tile set with descriptors "world" and
// "editorworld" that carry the terrain renderer, then the further
// configurations.
class TerrainContent final : public MapContent, public GraphicsContent {
public:
    explicit TerrainContent(std::shared_ptr<const Common::TerrainTileSet> tileSet,
                            std::string_view shapeRules = "TileSize: 60,30\n",
                            std::vector<std::shared_ptr<ComponentConfig>> worldConfigs = {})
        : tileSet_(std::move(tileSet)), shape_(ParseShape(shapeRules)) {
        RegisterTypes(types_);
        Common::RegisterTypes(types_);
        worldConfigs.insert(worldConfigs.begin(), std::make_shared<Common::TerrainTileRendererConfig>());
        for (const char* name : {"world", "editorworld"})
            table_.Set(name, EntityDescriptor::FromConfigs(name, worldConfigs));
        descriptors_ = std::make_unique<ReadOnlyLookup>(table_);
    }

    // Every image of the store becomes a file.
    void ServeImages() {
        for (const auto& [name, frames] : frames.images) files.Set(name, "image");
    }

    // MapContent.
    std::shared_ptr<const GridShape> Shape() const override { return shape_; }
    ContentFileSystem* FileSystem() const override { return nullptr; }
    std::shared_ptr<const MapRules> CreateMapRules(const GridMap&, std::string_view,
                                                   const RuleSections&) const override {
        return std::make_shared<DescriptorMapRules>(*tileSet_, *descriptors_);
    }
    std::shared_ptr<const MapRules> CreateDefaultRules(std::string_view) const override {
        return std::make_shared<DescriptorMapRules>(*tileSet_, *descriptors_);
    }
    const TypeRegistry& ObjectTypes() const override { return types_; }

    // GraphicsContent.
    const ReadOnlyFileSystem& Files() const override { return files; }
    std::span<FrameLoader* const> FrameLoaders() const override { return loaders_; }
    SpriteSequenceLoader* SequenceLoader() const override { return nullptr; }
    std::span<const std::string> SequenceFiles() const override { return {}; }
    std::span<const std::string> InterfaceImageFiles() const override { return {}; }
    std::span<const std::string> CursorFiles() const override { return {}; }
    const PaletteView* CursorPalette(std::string_view) const override { return nullptr; }
    void RefreshProgress() override {}

    const Common::TerrainTileSet& TileSet() const { return *tileSet_; }

    FrameStore frames;
    MemoryFileSystem files;

private:
    std::shared_ptr<const Common::TerrainTileSet> tileSet_;
    std::shared_ptr<const GridShape> shape_;
    TypeRegistry types_;
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> descriptors_;
    StoreFrameLoader loader_{frames};
    std::vector<FrameLoader*> loaders_{&loader_};
};

} // namespace Veltor::Testing
