// The sample package's tile set: the rules of `make run` take it from the
// terrain loader, and every image it names loads and gives each tile a
// sprite (its images are decoded from the package's PNG files, one frame
// per file).

#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRenderer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SampleTileSetTests {

// Built from the source directory given at compile time, so the tests do not depend on the working
// directory.
const std::filesystem::path Package = std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample";

// A PNG file of the package as one frame of its decoded pixels.
class PngFrame final : public ImageFrame {
public:
    // The whole file is decoded here; the other methods only read the kept pixels.
    explicit PngFrame(const std::filesystem::path& file) : image_(Decode(file)) {}
    int32_t PixelType() const override { return static_cast<int32_t>(image_.Format()); }
    Int2Pair Size() const override { return {image_.Width(), image_.Height()}; }
    Float2Vector Offset() const override { return {}; }
    // The span points into image_, so it is valid only as long as this frame lives.
    std::span<const uint8_t> Data() const override { return image_.Data(); }

private:
    // Static because it runs in the constructor's initializer list, before the object is complete.
    // The stream closes when the function returns.
    static RawImage Decode(const std::filesystem::path& file) {
        FileStream stream(file, FileOpenMode::Read);
        return RawImage(stream, *ImageDecodeLimits::SheetImages());
    }
    RawImage image_;
};

TEST(SampleTileSet, EveryImageLoadsAndEveryTileHasASprite) {
    // Only the tile set's text goes into the memory file system, under the path the set is asked
    // to load. The images are read from disk by the frames function below.
    Veltor::Testing::MemoryFileSystem files{
        {"tilesets/sample.yaml", Veltor::Testing::ReadFileText(Package / "tilesets" / "sample.yaml")}};
    TerrainTileSet set(files, "tilesets/sample.yaml");
    EXPECT_EQ(set.Id(), "sample");
    EXPECT_EQ(set.DefaultPalette(), "terrain");
    ASSERT_EQ(set.Templates().Count(), 3u);

    // Takes an image name relative to the package and gives a list of exactly one frame, since a
    // PNG file holds one picture here.
    auto frames = [](std::string_view name) {
        return TileEntryTable::Frames{std::make_shared<PngFrame>(Package / std::string(name))};
    };
    std::vector<std::string> errors;
    // False means that no fault was found. The messages are gathered too, so the test also notices
    // a report that did not change the result.
    EXPECT_FALSE(
        TerrainTileRendererConfig::CheckTileImages(set, frames, [&](const std::string& e) { errors.push_back(e); }));
    EXPECT_TRUE(errors.empty());
    TileEntryTable table(set, frames);
    // These are the ids of the three templates counted above; tile 0 of each must be 24 x 24
    // pixels.
    for (uint16_t id : {1, 2, 3}) {
        EXPECT_EQ(table.EntryForTile(TerrainTileRef(id, 0), 0).Bounds().Size(), Int2Pair(24, 24)) << id;
    }
    // The last argument picks the variant. Template 1 has at least two, and they must be separate
    // entries, which is why addresses are compared and not sizes.
    EXPECT_NE(&table.EntryForTile(TerrainTileRef(1, 0), 0), &table.EntryForTile(TerrainTileRef(1, 0), 1));
    table.Dispose();
}

// The sample package of `make run`: its rules take their tile set from
// the terrain loader, and the world of its shell map is made of them, with
// the terrain renderer reading every tile image through the package's PNG
// sheet loader.
TEST(SampleTileSet, TheShellMapsWorldIsMadeOfTheSampleRulesWithItsTerrain) {
    TypeRegistry registry;
    // Both modules have to be registered before the content is loaded, because its rules name
    // types that are looked up here.
    registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    registry.AddModule("Veltor.Mods.Common", &Common::RegisterTypes);
    ContentRuntime runtime(registry);
    // The creator has to be in the runtime before the content context is made from it. The tile
    // set source is wrapped by the weapon rules, so the created rules have both.
    runtime.Rules = std::make_shared<RulesContextCreator>(WithWeapons(WithTerrainTileSets(), registry));
    // The search folder is the parent of the package, which is then found by its name "sample".
    InstalledPackages installed(std::vector<std::string>{std::string(VELTOR_SOURCE_DIR) + "/content"},
                                std::vector<std::string>{});
    ContentContext content(runtime, installed.Get("sample"), installed, false);
    std::shared_ptr<const RuleSet> rules = RuleSet::WithTileSet(content, "sample");
    EXPECT_EQ(rules->TileSet().Id(), "sample");
    EXPECT_EQ(rules->TileSet().DefaultTile(), TerrainTileRef(1, 0));
    // The value comes back under a more general type; the cast gives null if it is not a RuleSet,
    // and the assertion stops the test before it is used.
    auto defaults = std::dynamic_pointer_cast<const RuleSet>(content.LazyValueA());
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->Descriptors().ContainsKey("world"));
    EXPECT_TRUE(defaults->Descriptors().ContainsKey("player"));

    {
        // The map and the world live in this inner block so that both are gone before the content
        // they were loaded from is disposed.
        std::unique_ptr<GridMap> map =
            GridMap::Load(content, std::make_shared<FolderPackage>((Package / "maps" / "shell").string()));
        // Has to be asked before the map is moved into the world, after which this pointer is
        // null.
        ASSERT_FALSE(map->HasInvalidRules());
        SimulationWorld world(std::move(map), nullptr, WorldKind::MenuBackground);
        ASSERT_NE(world.WorldEntity(), nullptr);
        EXPECT_EQ(world.WorldEntity()->DescriptorName(), "world");
        TerrainTileRenderer* terrain = nullptr;
        // Components are held by a general type, so each is tried; the result stays null if none
        // is a terrain renderer.
        for (const auto& component : world.WorldEntity()->Components())
            if (auto* found = TypeCast<TerrainTileRenderer>(component.get())) terrain = found;
        ASSERT_NE(terrain, nullptr);
        // A different address shows that tile 1 has a sprite of its own and does not fall back.
        EXPECT_NE(&terrain->TileSprite(TerrainTileRef(1, 0)), &terrain->FallbackTileSprite());
        EXPECT_EQ(terrain->TileSprite(TerrainTileRef(3, 0)).Bounds().Size(), Int2Pair(24, 24));
    }
    // The content goes first, as it was built on the installed packages.
    content.Dispose();
    installed.Dispose();
}

} // namespace SampleTileSetTests
} // namespace Veltor::Common
