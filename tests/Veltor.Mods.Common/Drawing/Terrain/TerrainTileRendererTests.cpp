#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRenderer.h"

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Presentation/TerrainOverlay.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRendererConfig.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../../Veltor.Game/Simulation/WorldFixtures.h"
#include "../../Terrain/TerrainFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Common {
namespace TerrainTileRendererTests {

using Veltor::Testing::ReadTileSet;
using Veltor::Testing::TileSetText;

// Grass (template 1, one tile) and water (template 2, a 2 x 2 block with a
// hole at tile 1, its tiles raised by one step from tile 2 on), and a pair
// (template 4) of which only the second tile is given.
constexpr const char* Templates =
    "\tGrass:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: grass.png\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tWater:\n\t\tTemplateId: 2\n\t\tTemplateSize: 2,2\n\t\tImages: water.png\n\t\tPalette: sea\n"
    "\t\tTileEntries:\n\t\t\t0: Water\n\t\t\t2: Water\n\t\t\t\tHeight: 1\n\t\t\t3: Water\n\t\t\t\tHeight: 1\n"
    "\tPair:\n\t\tTemplateId: 4\n\t\tTemplateSize: 2,1\n\t\tImages: grass.png\n\t\tFrames: 0, 0\n"
    "\t\tTileEntries:\n\t\t\t1: Plain\n";
// A meadow (template 6) of one tile in two variants.
constexpr const char* Meadow =
    "\tMeadow:\n\t\tTemplateId: 6\n\t\tTemplateSize: 1,1\n\t\tImages: grass.png, meadow.png\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n";

struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {640, 480}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

class CountingOverlay final : public Object, public TerrainOverlay {
public:
    void DrawOverTerrain(WorldRenderer&) override { ++calls; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CountingOverlay>("CountingOverlay").Interface<TerrainOverlay>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int calls = 0;
};

class TerrainTileRendererTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
    }
    void TearDown() override {
        if (presenter != nullptr) presenter->Dispose();
        presenter.reset();
        RendererTest::TearDown();
    }

    // An 8 x 8 map of grass with water's tile 0 at (2, 3), shown.
    void Show(std::string_view shape = "TileSize: 60,30\n",
              std::vector<std::shared_ptr<ComponentConfig>> worldConfigs = {}) {
        content = std::make_unique<Veltor::Testing::TerrainContent>(ReadTileSet(TileSetText(templates)), shape,
                                                                    std::move(worldConfigs));
        content->frames.Add("grass.png", 1, Int2Pair(60, 30), {0xFF00FF00u});
        content->frames.Add("water.png", 4, Int2Pair(60, 30), {0xFF0000FFu, 0xFF000080u});
        content->frames.Add("meadow.png", 1, Int2Pair(60, 30), {0xFF008000u});
        content->ServeImages();
        auto world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 8, 8, "0,0,8,8", cells),
                                                       nullptr, WorldKind::Match);
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewportSettings, graphics);
        for (const auto& component : World().WorldEntity()->Components())
            if (auto* r = TypeCast<TerrainTileRenderer>(component.get())) renderer = r;
        ASSERT_NE(renderer, nullptr);
    }
    std::string templates = Templates;
    // Cell (u, v)'s tile; by default grass with water's tile 0 at (2, 3).
    Veltor::Testing::CellData cells = [] {
        Veltor::Testing::CellData data;
        data.tileOf = [](int32_t u, int32_t v) {
            return u == 2 && v == 3 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
        };
        return data;
    }();
    SimulationWorld& World() { return presenter->World(); }
    GridMap& Map() { return *World().Map(); }
    // Whether the cell's quad shows the sprite (its texture corner).
    bool Shows(MapCoord mc, const SpriteFrame& sprite) {
        const SpriteVertex& v = renderer->Layer()->Vertices()[static_cast<std::size_t>(mc.V * 32 + mc.U * 4)];
        return v.S == sprite.Left() && v.T == sprite.Top();
    }

    std::unique_ptr<Veltor::Testing::TerrainContent> content;
    Target target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    TerrainTileRenderer* renderer = nullptr;
};

TEST_F(TerrainTileRendererTest, ThePresenterShowsTheTerrainThroughTheWorldPassInterfaces) {
    Show();
    presenter->LoadComplete();
    ASSERT_NE(renderer->Layer(), nullptr);
    TerrainLayer* layer = TypeCast<TerrainLayer>(static_cast<Object*>(renderer));
    ASSERT_NE(layer, nullptr);
    const std::size_t before = Graphics().draws.size();
    layer->Draw(*presenter, presenter->Viewport());
    EXPECT_EQ(Graphics().draws.size(), before + 1);
}

TEST_F(TerrainTileRendererTest, TheWorldComponentFillsTheLayerAndFollowsTheMap) {
    Show();
    EXPECT_EQ(renderer->Layer(), nullptr);
    renderer->Render(*presenter); // nothing yet
    renderer->WorldLoaded(World(), *presenter);
    ASSERT_NE(renderer->Layer(), nullptr);
    EXPECT_THROW(renderer->WorldLoaded(World(), *presenter), InvalidOperationError);
    const SpriteFrame& grass = renderer->TileSprite(TerrainTileRef(1, 0));
    const SpriteFrame& water = renderer->TileSprite(TerrainTileRef(2, 0));
    EXPECT_TRUE(Shows(MapCoord(0, 0), grass));
    EXPECT_TRUE(Shows(MapCoord(7, 7), grass));
    EXPECT_TRUE(Shows(MapCoord(2, 3), water));

    // A tile change reaches the layer at once; a tile without a sprite
    // (water's hole) shows the fallback.
    Map().Tiles().Set(MapCoord(5, 5), TerrainTileRef(2, 3));
    EXPECT_TRUE(Shows(MapCoord(5, 5), renderer->TileSprite(TerrainTileRef(2, 3))));
    Map().Tiles().Set(MapCoord(5, 5), TerrainTileRef(9, 0));
    EXPECT_EQ(&renderer->TileSprite(TerrainTileRef(9, 0)), &renderer->FallbackTileSprite());

    Veltor::Testing::RecordingGraphics& gl = Graphics();
    const std::size_t before = gl.draws.size();
    renderer->Render(*presenter);
    EXPECT_EQ(gl.draws.size(), before + 1);

    renderer->Dispose();
    renderer->Dispose();
    EXPECT_TRUE(renderer->Layer()->IsDisposed());
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 0);
    // No longer following the map.
    Map().Tiles().Set(MapCoord(1, 1), TerrainTileRef(2, 0));
    EXPECT_TRUE(Shows(MapCoord(1, 1), grass));
    renderer->Render(*presenter);
    EXPECT_EQ(gl.draws.size(), before + 1);
}

TEST_F(TerrainTileRendererTest, OverlaysOfTheWorldEntityDrawAfterTheTiles) {
    std::vector<CountingOverlay*> overlays;
    auto overlay = std::make_shared<Veltor::Testing::FactoryConfig>([&](EntityInitContext&) {
        auto made = std::make_unique<CountingOverlay>();
        overlays.push_back(made.get());
        return made;
    });
    Show("TileSize: 60,30\n", {overlay, overlay});
    ASSERT_EQ(overlays.size(), 2u);
    renderer->WorldLoaded(World(), *presenter);
    Veltor::Testing::RecordingGraphics& gl = Graphics();
    const std::size_t before = gl.draws.size();
    renderer->Render(*presenter);
    renderer->Render(*presenter);
    EXPECT_EQ(gl.draws.size(), before + 2);
    EXPECT_EQ(overlays[0]->calls, 2);
    EXPECT_EQ(overlays[1]->calls, 2);
}

// Two programs of one match show the same map: a tile of two variants must
// show the same one in each cell there, and keep it when the cell is drawn
// again, whatever else the programs draw.
TEST_F(TerrainTileRendererTest, TheMapPicksEachCellsVariantTheSameOnEveryLoad) {
    templates += Meadow;
    cells.tileOf = [](int32_t, int32_t) { return TerrainTileRef(6, 0); };
    const auto shownVariants = [this] {
        std::vector<int32_t> shown;
        const SpriteFrame& first = renderer->TileSprite(TerrainTileRef(6, 0), 0);
        const SpriteFrame& second = renderer->TileSprite(TerrainTileRef(6, 0), 1);
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u) {
                const bool isFirst = Shows(MapCoord(u, v), first), isSecond = Shows(MapCoord(u, v), second);
                EXPECT_NE(isFirst, isSecond) << u << "," << v;
                shown.push_back(isSecond ? 1 : 0);
            }
        return shown;
    };
    Show();
    // Draws from the table's generator between the loads change nothing.
    for (int32_t i = 0; i < 5; ++i) (void)renderer->TileSprite(TerrainTileRef(6, 0));
    renderer->WorldLoaded(World(), *presenter);
    const std::vector<int32_t> firstLoad = shownVariants();
    const auto seconds = std::count(firstLoad.begin(), firstLoad.end(), 1);
    EXPECT_TRUE(seconds > 8 && seconds < 56) << seconds << " of 64 cells show the second shade";
    for (PackedCell cell : Map().AllCells()) renderer->RefreshCell(cell);
    EXPECT_EQ(shownVariants(), firstLoad) << "a cell drawn again keeps its shade";

    presenter->Dispose();
    presenter.reset();
    renderer = nullptr;
    Show();
    renderer->WorldLoaded(World(), *presenter);
    EXPECT_EQ(shownVariants(), firstLoad) << "the second load of the map";
}

TEST_F(TerrainTileRendererTest, TemplateBoundsCountHolesAndFollowTheGrid) {
    Show();
    const TileTemplate& water = *content->TileSet().Templates().Get(2);
    // Tiles 0, 2, 3 (1 is a hole): centres (0, 0), (0, 15), (60, 15) less
    // half a sprite each.
    EXPECT_EQ(renderer->TemplatePixelBounds(water), IntRect(-30, -15, 120, 45));
    EXPECT_EQ(renderer->TemplatePixelBounds(*content->TileSet().Templates().Get(4)), IntRect(30, -15, 60, 30));
    std::vector<SpriteDrawItem> items = renderer->TemplatePreviewInWorld(*presenter, water, Int3Position(0, 0, 0));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Offset(), Map().OffsetToWorld(CellOffset(0, 1), 1));
    EXPECT_EQ(items[2].Offset(), Map().OffsetToWorld(CellOffset(1, 1), 1));
    // On the screen: from the origin, each 60 x 30 sprite centred on its
    // tile's pixel centre, at the scale.
    RenderableList onScreen = renderer->TemplatePreviewOnScreen(*presenter, water, Int2Pair(100, 50), 0.5f);
    ASSERT_EQ(onScreen.size(), 3u);
    const auto* first = dynamic_cast<const ScreenSpriteRenderable*>(onScreen[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ViewPosition(), Int2Pair(100 - 15, 50 - 7));
    EXPECT_FLOAT_EQ(first->Scale(), 0.5f);

    // A template none of whose tiles the set knows.
    auto unknown = ReadTileSet(TileSetText("\tX:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: grass.png\n"
                                           "\t\tTileEntries:\n\t\t\t0: Plain\n"
                                           "\tY:\n\t\tTemplateId: 5\n\t\tTemplateSize: 3,1\n\t\tImages: grass.png\n"
                                           "\t\tTileEntries:\n\t\t\t0: Plain\n"));
    // (Bounds go by template id through the renderer's own tile set.)
    const TileTemplate& stranger = *unknown->Templates().Get(5);
    EXPECT_EQ(renderer->TemplatePixelBounds(stranger), IntRect::Empty);
}

TEST_F(TerrainTileRendererTest, OnADiamondGridTheNextTileIsHalfATileRightAndDown) {
    Show("Type: Diamond\nTileSize: 60,30\n");
    const TileTemplate& water = *content->TileSet().Templates().Get(2);
    // Tile 0 centred at (0, 0); tile 2 at (x, y) = (0, 1) half a tile left
    // and down, (-30, 15), raised by half a tile; tile 3 at (1, 1) a whole
    // tile down, (0, 30), raised.
    EXPECT_EQ(renderer->TemplatePixelBounds(water), IntRect(-60, -15, 90, 45));
    // The tile at (1, 0): half a tile right and down of (0, 0).
    EXPECT_EQ(renderer->TemplatePixelBounds(*content->TileSet().Templates().Get(4)), IntRect(0, 0, 60, 30));
}

TEST_F(TerrainTileRendererTest, OnlyTerrainTileSetsCanBeDrawn) {
    Veltor::Testing::DescriptorTable rules;
    rules.Add("world", {});
    Veltor::Testing::DescriptorMapContent plain(rules.Lookup());
    SimulationWorld world(Veltor::Testing::LoadTestMap(plain, 4, 4, "0,0,4,4"), nullptr, WorldKind::Match);
    Veltor::Testing::FrameStore store;
    EXPECT_THROW(TerrainTileRenderer(world, store.Source()), NotSupportedError);
    EXPECT_THROW(TerrainTileRendererConfig::CheckTileImages(world.Map()->Rules()->TileSet(), store.Source(),
                                                            [](const std::string&) {}),
                 InvalidCastError);
}

TEST(TerrainTileImageCheck, ReportsAFailingImageOnceAndEveryTileWithoutASprite) {
    Veltor::Testing::FrameStore store;
    store.Add("grass.png", 1, Int2Pair(4, 4), {0xFF00FF00u});
    store.Add("water.png", 4, Int2Pair(4, 4), {0xFF0000FFu});
    auto good = ReadTileSet(TileSetText(Templates));
    std::vector<std::string> messages;
    auto collect = [&](const std::string& m) { messages.push_back(m); };
    EXPECT_FALSE(TerrainTileRendererConfig::CheckTileImages(*good, store.Source(), collect));
    EXPECT_TRUE(messages.empty());

    // Template 3 uses the broken image for two tiles and a good one whose
    // frames stop short of tile 1 (Frames maps it to frame 0 only).
    auto bad = ReadTileSet(TileSetText(std::string(Templates) + "\tMixed:\n\t\tTemplateId: 3\n\t\tTemplateSize: 2,1\n"
                                                                "\t\tImages: broken.png, grass.png\n\t\tFrames: 0\n"
                                                                "\t\tTileEntries:\n\t\t\t0: Plain\n\t\t\t1: Plain\n"));
    EXPECT_TRUE(TerrainTileRendererConfig::CheckTileImages(*bad, store.Source(), collect));
    ASSERT_EQ(messages.size(), 2u) << fmt::format("{}", fmt::join(messages, " | "));
    EXPECT_NE(messages[0].find("broken.png"), std::string::npos);
    EXPECT_NE(messages[0].find('3'), std::string::npos);
    EXPECT_NE(messages[1].find("tile 1"), std::string::npos);
    EXPECT_NE(messages[1].find("grass.png"), std::string::npos);

    // A broken image between two good ones: the third image is the table's
    // second variant, and its tiles are found there.
    messages.clear();
    auto between = ReadTileSet(TileSetText("\tT:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n"
                                           "\t\tImages: grass.png, broken.png, water.png\n"
                                           "\t\tTileEntries:\n\t\t\t0: Plain\n"));
    EXPECT_TRUE(TerrainTileRendererConfig::CheckTileImages(*between, store.Source(), collect));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("broken.png"), std::string::npos);
}

} // namespace TerrainTileRendererTests
} // namespace Veltor::Common
