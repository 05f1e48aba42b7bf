/*
 * Checks what a span section hands the renderer: one renderable for each tile its current template
 * has, and the screen rectangles around the tiles. The fixture starts a renderer, serves two small
 * images through a terrain tile set, builds an 8 x 8 world inside a WorldRenderer and puts one
 * section on cell (3, 3). Water is the intact template and grass the damaged one, so the tile
 * count, three or one, tells which template was used.
 */
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRenderer.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include "../../Veltor.Game/Graphics/RendererFixture.h"
#include "../Terrain/TerrainFixtures.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SpanSectionDrawingTests {

using Veltor::Testing::ReadTileSet;
using Veltor::Testing::TileSetText;

// Grass (template 1, one tile) and water (template 2, a 2 x 2 block with a
// hole at tile 1).
constexpr const char* Templates = "\tGrass:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: grass.png\n"
                                  "\t\tTileEntries:\n\t\t\t0: Plain\n"
                                  "\tWater:\n\t\tTemplateId: 2\n\t\tTemplateSize: 2,2\n\t\tImages: water.png\n"
                                  "\t\tTileEntries:\n\t\t\t0: Water\n\t\t\t2: Water\n\t\t\t3: Water\n";

struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {640, 480}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// Gives the section a place on the map. The centre is in world units of 1024 per cell, so cell (3,
// 3) has its centre at 3 * 1024 + 512 = 3584 on both axes.
class OnCell final : public Object, public PositionSource {
public:
    explicit OnCell(PackedCell cell) : cell_(cell) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override {
        return Int3Position(cell_.X() * 1024 + 512, cell_.Y() * 1024 + 512, 0);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OnCell>("SpanDrawingPosition").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
};

class SpanSectionDrawingTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        content = std::make_unique<Veltor::Testing::TerrainContent>(ReadTileSet(TileSetText(Templates)));
        content->frames.Add("grass.png", 1, Int2Pair(60, 30), {0xFF00FF00u});
        content->frames.Add("water.png", 4, Int2Pair(40, 20), {0xFF0000FFu});
        content->ServeImages();
        auto world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), nullptr,
                                                       WorldKind::Match);
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewportSettings, graphics);
        health.HitPoints = 100;
        config.Template = 2;
        config.DamagedTemplate = 1;
        std::vector<std::unique_ptr<Object>> parts;
        // Health and SpanSection are given pointers to the fixture's configs, which therefore have
        // to outlive the entity.
        parts.push_back(std::make_unique<Health>(&health, nullptr));
        parts.push_back(std::make_unique<SpanSection>(&config));
        parts.push_back(std::make_unique<OnCell>(PackedCell(3, 3)));
        entity = presenter->World().CreateEntityInWorld("span", std::move(parts));
        section = &entity->Get<SpanSection>();
    }
    // Undoes SetUp backwards: the entity goes before the presenter that owns its world, and the
    // base class comes last. The null check matters because gtest also runs TearDown when SetUp
    // has failed part-way.
    void TearDown() override {
        entity.reset();
        if (presenter != nullptr) presenter->Dispose();
        presenter.reset();
        RendererTest::TearDown();
    }

    std::unique_ptr<Veltor::Testing::TerrainContent> content;
    Target target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    HealthConfig health;
    SpanSectionConfig config;
    std::shared_ptr<SimEntity> entity;
    SpanSection* section = nullptr;
};

TEST_F(SpanSectionDrawingTest, TheTemplatesTilesAreBuiltOncePerTemplate) {
    const RenderableList water = section->Renderables(*entity, *presenter);
    ASSERT_EQ(water.size(), 3u); // tile 1 is a hole
    for (const RenderablePtr& r : water) {
        EXPECT_EQ(r->ZOffset(), 1024);
        // Each tile reports the centre of the section's cell, not a place of its own.
        EXPECT_EQ(r->Position(), presenter->World().Map()->CellCentre(PackedCell(3, 3)));
    }
    // Compares pointers: asking again under the same template returns the renderable built before.
    EXPECT_EQ(section->Renderables(*entity, *presenter)[0], water[0]);
    section->SectionHealth().ApplyDamage(*entity, nullptr, DamageRecord(DamageKindSet(), 60), true);
    // 60 damage leaves 40 of 100, below half, so the section moves to template 1, which has a
    // single tile.
    EXPECT_EQ(section->CurrentTemplate(), 1);
    EXPECT_EQ(section->Renderables(*entity, *presenter).size(), 1u);
}

TEST_F(SpanSectionDrawingTest, RenderRectanglesSurroundEachTileSprite) {
    const std::vector<IntRect> rects = section->ScreenRenderRects(*entity, *presenter);
    ASSERT_EQ(rects.size(), 1u); // the section covers its own cell only
    const Int2Pair centre = presenter->ScreenPixelPosition(presenter->World().Map()->CellCentre(PackedCell(3, 3)));
    // The water sprite is 40 x 20, and the rectangle adds one pixel on each side: 42 x 22,
    // starting 21 left of and 11 above the centre.
    EXPECT_EQ(rects[0], IntRect(centre.X - 21, centre.Y - 11, 42, 22));
    EXPECT_TRUE(section->ScreenInteractionPolygon(*entity, *presenter).Vertices() == nullptr);
}

} // namespace SpanSectionDrawingTests
} // namespace Veltor::Common
