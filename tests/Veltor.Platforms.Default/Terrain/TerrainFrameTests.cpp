// The terrain of a small map drawn for real: an offscreen SDL window with
// Mesa's OpenGL ES, the engine's sprite shader, tile sheets uploaded from
// the tile table, and the frame read back from the renderer's screenshot.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRenderer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRendererConfig.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "../../Veltor.Mods.Common/Terrain/TerrainFixtures.h"
#include "TestSupport/Widgets/RecordingWidgetRoot.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace TerrainFrameTests {

// Two templates of one colour each, and a pair whose second tile has no
// frame in its image (Frames names frame 0 only).
constexpr const char* Templates =
    "\tGrass:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: grass.png\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tWater:\n\t\tTemplateId: 2\n\t\tTemplateSize: 1,1\n\t\tImages: water.png\n\t\tTileEntries:\n\t\t\t0: Water\n"
    "\tShort:\n\t\tTemplateId: 3\n\t\tTemplateSize: 2,1\n\t\tImages: grass.png\n\t\tFrames: 0\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t1: Plain\n";

TEST(TerrainFrame, TwoTemplatesShowTheirColoursAndAMissingTileTheFallback) {
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
    Platforms::PlatformService platform;
    GraphicsSettings settings;
    settings.Mode = 0;
    settings.WindowWidth = 64;
    settings.WindowHeight = 32;
    settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
    QuadBatchRenderer& gpu = QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));

    // A 4 x 4 map of 16-pixel cells: row 0 grass, grass, water, water; row 1
    // starts with the pair's missing tile; the rest is grass.
    auto content = std::make_unique<Testing::TerrainContent>(Testing::ReadTileSet(Testing::TileSetText(Templates)),
                                                             "TileSize: 16,16\n");
    content->frames.Add("grass.png", 1, Int2Pair(16, 16), {0xFFFF0000u});
    content->frames.Add("water.png", 1, Int2Pair(16, 16), {0xFF0000FFu});
    content->ServeImages();
    Testing::CellData cells;
    cells.tileOf = [](int32_t u, int32_t v) {
        if (v == 0 && u >= 2) return TerrainTileRef(2, 0);
        if (v == 1 && u == 0) return TerrainTileRef(3, 1);
        return TerrainTileRef(1, 0);
    };
    RendererWorldTarget target(gpu);
    ViewSizeDefaults viewSettings;
    GraphicsSettings presenterSettings;
    auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 4, 4, "0,0,4,4", cells), nullptr,
                                                   WorldKind::Match);
    auto presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, presenterSettings);
    Common::TerrainTileRenderer* terrain = nullptr;
    for (const auto& component : presenter->World().WorldEntity()->Components())
        if (auto* r = TypeCast<Common::TerrainTileRenderer>(component.get())) terrain = r;
    ASSERT_NE(terrain, nullptr);
    terrain->WorldLoaded(presenter->World(), *presenter);

    // The view's top left at the map's.
    presenter->Viewport().SetZoom(1.0f);
    presenter->Viewport().SetCentre(Int2Pair(32, 16));
    gpu.ResizeWorldBuffer(Int2Pair(64, 32));
    gpu.BeginWorld(Int2Pair(0, 0), Int2Pair(64, 32));
    terrain->Render(*presenter);
    gpu.BeginUI();
    Testing::RecordingWidgetRoot widgets;
    SuspendedInputHandler input{widgets};
    gpu.EndFrame(input);

    Testing::TempDirectory dir;
    gpu.SaveScreenshot(dir / "frame.png");
    gpu.WaitForScreenshots();
    FileStream file(dir / "frame.png", FileOpenMode::Read);
    RawImage image(file, *ImageDecodeLimits::SheetImages());
    auto pixel = [&](int32_t x, int32_t y) {
        auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
        return std::vector<uint8_t>(at, at + 4);
    };
    EXPECT_EQ(pixel(8, 8), (std::vector<uint8_t>{255, 0, 0, 255}));  // grass
    EXPECT_EQ(pixel(40, 8), (std::vector<uint8_t>{0, 0, 255, 255})); // water
    // The missing tile shows the fallback: nothing but the clear colour.
    EXPECT_EQ(pixel(8, 24), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(24, 24), (std::vector<uint8_t>{255, 0, 0, 255}));

    std::vector<std::string> reports;
    EXPECT_TRUE(Common::TerrainTileRendererConfig::CheckTileImages(
        content->TileSet(), content->frames.Source(), [&](const std::string& m) { reports.push_back(m); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("tile 1"), std::string::npos) << reports[0];

    presenter->Dispose();
    presenter.reset();
    QuadBatchRenderer::Uninstall();
    PlatformPaths::ResetForTesting();
}

} // namespace TerrainFrameTests
} // namespace Veltor
