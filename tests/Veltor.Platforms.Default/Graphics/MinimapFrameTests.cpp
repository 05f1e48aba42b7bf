// The minimap drawn for real: an offscreen SDL window with Mesa's OpenGL
// ES, the minimap's sheet uploaded and its layers drawn, the frame read
// back from the screenshot the renderer writes.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/WorldServices/CellAnswerProvider.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace MinimapFrameTests {

// Gives a small world a component that colours its cells red or blue, lets the minimap control
// draw them and compares the screenshot with those colours. The component's config is attached to
// the "world" descriptor, from which the simulation world is built; the presenter owns that world
// and the control reads through the presenter. The renderer is installed process-wide and has to
// outlast all of these.
class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

// Cells left of the map's middle red, the others blue.
class HalfAndHalf final : public Object, public Common::CellAnswerProvider {
public:
    static constexpr uint32_t Red = 0xFFCC2211u;
    static constexpr uint32_t Blue = 0xFF1133DDu;
    // Answers for every cell, so no part of the map is left without a colour. On the 8-cell-wide
    // map, U 0 to 3 is red and 4 to 7 blue.
    bool TryAnswerCell(MapCoord mc, uint64_t& value) const override {
        // The colour is widened to 64 bits before the shift, since shifting a 32-bit value by 32
        // is undefined. Red becomes 0xFFCC2211FFCC2211, the same colour in both halves of the
        // answer.
        const uint64_t colour = mc.U < 4 ? Red : Blue;
        value = colour << 32 | colour;
        return true;
    }
    // The test does not raise this event, as the colours never change.
    Event<PackedCell>& CellAnswerChanged() override { return changed; }
    // Naming CellAnswerProvider here lets the object be recognised by that interface. The local
    // static runs the description once, on first use.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HalfAndHalf>("MinimapFrameHalves").Interface<Common::CellAnswerProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Event<PackedCell> changed;
};

// Makes a new HalfAndHalf for the entity whose descriptor holds this config.
class HalvesConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<HalfAndHalf>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HalvesConfig>("MinimapFrameHalvesConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Reports the same 60 x 30 as the renderer's window. Resizing is ignored because the test draws no
// world pass.
struct FixedTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {60, 30}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

TEST(MinimapFrame, TheTerrainColoursOfASmallMapReadBackFromTheScreen) {
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
    Platforms::PlatformService platform;
    GraphicsSettings settings;
    settings.Mode = 0;
    settings.WindowWidth = 60;
    settings.WindowHeight = 30;
    settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
    QuadBatchRenderer* renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, settings));
    Testing::TempDirectory dir;
    {
        // The scope opened here closes before the renderer is uninstalled. Within it the table,
        // descriptors, content, target and settings are declared before the presenter, so they
        // outlive it.
        ReadOnlyLookup::Table table;
        table.Add("world", EntityDescriptor::FromConfigs("world", {std::make_shared<HalvesConfig>()}));
        ReadOnlyLookup descriptors(table);
        Testing::DescriptorMapContent content(descriptors, "TileSize: 60,30\n");
        FixedTarget target;
        ViewSizeDefaults viewSettings;
        GraphicsSettings graphics;
        // The bounds cover the whole 8 x 8 map, so no cell is cut off and cell numbers turn
        // straight into places in the picture.
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(content, 8, 8, "0,0,8,8"), nullptr,
                                                       WorldKind::Match);
        WorldRenderer presenter(std::move(world), target, viewSettings, graphics);
        auto minimap = std::make_shared<Common::MinimapControl>(&presenter);
        // 8 cells in 24 pixels: 3 x 3 pixels a cell, from the top-left.
        minimap->Bounds = IntRect(0, 0, 24, 24);
        // A callback that does nothing, so the control has one to call without any sound being
        // played.
        minimap->PlaySound = [](const std::string&) {};
        WidgetArgs args;
        minimap->Initialize(args);
        // The ticks come before the single draw, so the frame shows the control as it stands after
        // the sixth.
        for (int i = 0; i < 6; ++i) minimap->Tick();

        NoWidgets widgets;
        SuspendedInputHandler input{widgets};
        renderer->BeginUI();
        minimap->DrawPassA();
        renderer->EndFrame(input);
        renderer->SaveScreenshot(dir / "minimap.png");
        // The file may be unfinished until this returns.
        renderer->WaitForScreenshots();
        FileStream file(dir / "minimap.png", FileOpenMode::Read);
        RawImage image(file, *ImageDecodeLimits::SheetImages());
        const auto pixel = [&](int32_t x, int32_t y) {
            auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
            return std::vector<uint8_t>(at, at + 4);
        };
        const std::vector<uint8_t> red{0xCC, 0x22, 0x11, 0xFF}, blue{0x11, 0x33, 0xDD, 0xFF};
        // The middles of cells (0, 0), (1, 6), (6, 1) and (7, 7), away from
        // the outline of the view in the map's middle.
        EXPECT_EQ(pixel(1, 1), red);
        // Cell (1, 6) covers x 3 to 5 and y 18 to 20, so its middle is (4, 19). Together with (19,
        // 4) for cell (6, 1) this also tells columns from rows: swapping them would swap the
        // colours.
        EXPECT_EQ(pixel(1 * 3 + 1, 6 * 3 + 1), red);
        EXPECT_EQ(pixel(6 * 3 + 1, 1 * 3 + 1), blue);
        EXPECT_EQ(pixel(7 * 3 + 1, 7 * 3 + 1), blue);
        // Outside the picture nothing was drawn.
        EXPECT_NE(pixel(30, 10), blue);
        // The control holds a pointer to the presenter, so it is told of its removal before the
        // presenter is disposed.
        minimap->Removed();
        presenter.Dispose();
    }
    QuadBatchRenderer::Uninstall();
    PlatformPaths::ResetForTesting();
}

} // namespace MinimapFrameTests
} // namespace Veltor
