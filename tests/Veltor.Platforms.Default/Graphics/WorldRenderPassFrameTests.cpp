// The world render pass over the real platform: an offscreen SDL window
// with Mesa's OpenGL ES. A presenter shows a small world whose one unit
// draws a sprite in the world pass and a screen-space sprite in the
// interface pass; the frame is read back from the renderer's screenshot.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "../../Veltor.Game/Simulation/WorldFixtures.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace WorldRenderPassFrameTests {

class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    // Each handler returns false, so the interface reports every event it is offered as not
    // handled.
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

// A square sprite of one colour (B, G, R, A bytes).
std::shared_ptr<const SpriteFrame> Square(int32_t edge, std::array<uint8_t, 4> bgra) {
    // Builds the sprite's pixels in memory, so the test needs no image file. The sheet is exactly
    // as large as the sprite.
    auto sheet = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(edge, edge));
    sheet->GetData();
    std::span<uint8_t> data = sheet->Data();
    // The index modulo 4 picks the channel: byte 5 is the second byte of the second pixel and
    // takes bgra[1], the green value.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = bgra[i % 4];
    // The pixels were written straight into the sheet's memory, so the sheet has to be told that
    // its content changed.
    sheet->MarkDirty();
    return std::make_shared<SpriteFrame>(SpriteFrame::CreateDefaultOffset(sheet, Int2Pair::Zero, Int2Pair(edge, edge),
                                                                          SpriteFrame::FullColourChannel, 1));
}

// Green in the world at the unit's position, red on the screen at (0, 0);
// the index finds the unit by its render rectangle.
class UnitLook final : public Object, public RenderSource, public ScreenProvider, public ScreenBoundsSource {
public:
    // The description is a function-local static, built on the first call and shared by all
    // instances. It has to name each interface the class offers, here the three through which the
    // world and the presenter use the component.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<UnitLook>("FrameUnitLook")
                                          .Interface<RenderSource>()
                                          .Interface<ScreenProvider>()
                                          .Interface<ScreenBoundsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Builds the sprite from the current position at each call, so the test may move the unit
    // after creating it. One unit gives exactly one world renderable, which the test counts.
    RenderableList Renderables(const SimEntity&, const WorldDrawView&) const override {
        return {SpriteDrawItemRenderable::Make(SpriteDrawItem(green, position, Int3Offset(), 0, std::nullopt, 1.0f,
                                                              1.0f, Float3Vector(1, 1, 1), 0, false))};
    }
    bool Partitioned() const override { return true; }
    // Passes the world position along, but the place on the screen is the fixed (0, 0), so the red
    // square does not follow the view.
    RenderableList ScreenRenderables(const SimEntity&, WorldRenderer&) override {
        return {std::make_shared<const ScreenSpriteRenderable>(red, position, Int2Pair(0, 0), 0, std::nullopt, 1.0f,
                                                               1.0f, 0.0f)};
    }
    // The unit has no area for the pointer; the test only draws it.
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override {
        return Polygon::Empty();
    }
    // A 16 by 16 rectangle centred on the projected position: a unit at screen pixel (100, 50)
    // gives the corner (92, 42). If this rectangle lay outside the view, the unit would not be
    // found for drawing.
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection& projection) const override {
        Int2Pair p = projection.ScreenPixelPosition(position);
        return {IntRect(p.X - 8, p.Y - 8, 16, 16)};
    }

    // Set by the test once the unit exists; the drawing methods and the render rectangle all read
    // it.
    Int3Position position;
    std::shared_ptr<const SpriteFrame> green = Square(32, {0, 255, 0, 255});
    // In B, G, R, A order the third byte is red; the first would be blue.
    std::shared_ptr<const SpriteFrame> red = Square(8, {0, 0, 255, 255});
};

class WorldRenderPassFrameTest : public ::testing::Test {
protected:
    // Builds from the bottom up: paths, renderer, target, rules, content, world, presenter. Each
    // step uses the ones before it, so the order matters.
    void SetUp() override {
        // The override is static state, so whatever an earlier test left is cleared before this
        // one is set.
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        GraphicsSettings settings;
        settings.Mode = 0;
        // At zoom 1 this size puts the middle of the view at pixel (32, 16), which the test
        // expects.
        settings.WindowWidth = 64;
        settings.WindowHeight = 32;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        // Ownership goes to the installed renderer slot; the fixture keeps only a plain pointer,
        // good until Uninstall.
        renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
        target = std::make_unique<RendererWorldTarget>(*renderer);
        rules.Add("world", {});
        // UnitLook is the one component listed for the unit, and the test fetches it by index 0.
        rules.Add("unit", {Testing::Makes<UnitLook>()});
        content = std::make_unique<Testing::DescriptorMapContent>(rules.Lookup(), "TileSize: 60,30\n");
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "0,0,8,8"), nullptr,
                                                       WorldKind::Match);
        presenter = std::make_unique<WorldRenderer>(std::move(world), *target, viewportSettings, graphics);
    }
    // The presenter draws through a target that refers to the renderer, so it goes before the
    // renderer is uninstalled. The path override is cleared so that it does not leak into later
    // tests.
    void TearDown() override {
        presenter.reset();
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }
    RawImage Screenshot() {
        renderer->SaveScreenshot(dir / "frame.png");
        // Saving may still be under way when SaveScreenshot returns; without this wait the file
        // could be missing or incomplete when it is opened.
        renderer->WaitForScreenshots();
        FileStream file(dir / "frame.png", FileOpenMode::Read);
        return RawImage(file, *ImageDecodeLimits::SheetImages());
    }
    static std::vector<uint8_t> Pixel(const RawImage& image, int32_t x, int32_t y) {
        // Rows follow each other with four bytes a pixel: in an image 64 wide, (32, 16) starts at
        // byte (16 * 64 + 32) * 4 = 4224. The cast widens y before the multiplication. The caller
        // must pass a point inside the image.
        auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
        return std::vector<uint8_t>(at, at + 4);
    }

    Testing::TempDirectory dir;
    Platforms::PlatformService platform;
    QuadBatchRenderer* renderer = nullptr;
    std::unique_ptr<RendererWorldTarget> target;
    Testing::DescriptorTable rules;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    // Declared after the target, content and settings it is built with, so it is also destroyed
    // before them if SetUp ends early.
    std::unique_ptr<WorldRenderer> presenter;
    NoWidgets widgets;
    // Holds on to widgets, which therefore has to be declared first.
    SuspendedInputHandler input{widgets};
};

TEST_F(WorldRenderPassFrameTest, AUnitsWorldAndScreenSpritesReachTheFrame) {
    Viewport& view = presenter->Viewport();
    view.SetZoom(1.0f);
    view.SetCentre({240, 120});
    TypeIndexedSet none;
    std::shared_ptr<SimEntity> unit = presenter->World().CreateEntity(true, "unit", none);
    // The position has to be set before PrepareRenderables, which collects the sprites. The centre
    // of the view also keeps the unit's rectangle in sight.
    TypeCast<UnitLook>(unit->Components()[0].get())->position = view.CentrePosition();
    // The world is drawn into its own buffer, which needs the view's size before the first draw.
    renderer->ResizeWorldBuffer(view.ViewSize());

    presenter->TickRender();
    presenter->PrepareRenderables();
    // Checking the lists before drawing separates a unit that was not collected from one that was
    // collected but not painted.
    ASSERT_EQ(presenter->WorldRenderables().size(), 1u);
    ASSERT_EQ(presenter->ScreenRenderables().size(), 1u);
    presenter->Draw();
    // The world is finished before the interface pass begins, and EndFrame completes the frame
    // that the screenshot then reads.
    renderer->BeginUI();
    presenter->DrawScreenSpace();
    renderer->EndFrame(input);

    RawImage image = Screenshot();
    Int2Pair size = renderer->ScreenVirtualSize();
    // The sprite's centre, the view's centre, lands where the viewport puts it.
    Int2Pair centre = view.WorldToScreenScaled(view.Centre());
    // Half of the 64 by 32 window.
    EXPECT_EQ(centre, Int2Pair(32, 16));
    EXPECT_EQ(Pixel(image, centre.X, centre.Y), (std::vector<uint8_t>{0, 255, 0, 255}));   // the world sprite
    // The sheet held this colour as 0, 0, 255, 255 in B, G, R, A order, while the decoded image
    // gives R first. Green looks the same either way, so this is the check that would show swapped
    // channels.
    EXPECT_EQ(Pixel(image, 3, 3), (std::vector<uint8_t>{255, 0, 0, 255}));                 // the screen sprite
    // With a virtual size of 64 by 32 this is (62, 30): the 32-pixel green square around (32, 16)
    // ends near x = 48, and the red one stays by the origin.
    EXPECT_EQ(Pixel(image, size.X - 2, size.Y - 2), (std::vector<uint8_t>{0, 0, 0, 255})); // nothing there
}

} // namespace WorldRenderPassFrameTests
} // namespace Veltor
