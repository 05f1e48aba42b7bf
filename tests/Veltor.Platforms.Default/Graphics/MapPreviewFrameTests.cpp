// The map preview drawn for real: an offscreen SDL window with Mesa's
// OpenGL ES, the preview and the spawn marker images uploaded from an
// interface image file, an occupied spawn filled with its occupant's
// colour, and the frame read back from the screenshot the renderer writes;
// and the lobby's spawn picking on the preview as it was drawn.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "TestSupport/Network/QuietFrameConnection.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace MapPreviewFrameTests {

// Draws a map preview control through the batch renderer in an offscreen window and checks both
// the pixels and the lobby's handling of clicks. The fixture fills process-wide state (engine
// directory, renderer, graphics cache, label fonts, widget root), so set-up and tear-down depend
// on their order. DrawFrame runs one interface frame and decodes its screenshot; the first test
// compares pixels, the second drops the image and asks the lobby helpers about points on the same
// control. Input plays no part in the frame, so the widget root answers false to all of it.
class NoWidgets final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

// Letters are not looked at here: a font that writes nothing.
class SilentFace final : public Common::LabelFace {
public:
    // The size is the same for every text, so any layout that asks for it does not depend on an
    // installed font.
    Int2Pair Measure(std::string_view) const override { return {6, 10}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
    int32_t TopOffset() const override { return 0; }
    void DrawPlain(std::string_view, ArgbColor, float, float) const override {}
    void DrawShadowed(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {}
    void DrawRotatedWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float,
                                 float) const override {}
};

class SilentFonts final : public Common::LabelFonts {
public:
    // Every name finds the one face, so no lookup comes back null. The pointer leads into this
    // object, which therefore has to stay alive while it is installed.
    const Common::LabelFace* Find(std::string_view) const override { return &face; }
    SilentFace face;
};

// One spawn point at cell (8, 8) of a 16 x 16 map.
class OneSpawnEntry final : public MapCacheEntry {
public:
    // The map is built without a file behind it and gets its bounds and spawn the way a remotely
    // listed map does, from a parsed block of details.
    OneSpawnEntry() : MapCacheEntry("frame"), map_(nullptr, "frame", 0, nullptr) {
        const TextNode details(
            SharedText(),
            ParseTextString("Downloadable: true\nSpawnPoints: 8,8\nBounds: 0,0,16,16\n", SharedText("details"), true));
        map_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &details, nullptr, nullptr);
    }
    // The entry keeps ownership; the pointer is good for as long as the entry lives.
    MapEntry* MapObject() noexcept override { return &map_; }

private:
    MapEntry map_;
};

// The order is that of the decoded screenshot, so the array can be compared with read pixels
// directly.
constexpr uint8_t Green[4] = {0x20, 0xA0, 0x30, 0xFF}; // R, G, B, A

// A 32 x 32 image: the map preview (16 x 16 of green) at its top-left and
// the spawn images beside it, 8 x 8 frames of black around a clear middle.
std::string ChromePng() {
    // Zero bytes are fully transparent. Whatever is not set below stays clear, including the 6 x 6
    // middle of each marker, where the occupant's colour has to show through.
    std::vector<uint8_t> pixels(32 * 32 * 4, 0);
    // Takes R, G, B, A and stores B, G, R, A, as Bgra32 wants it. Pixel (16, 0), the first of the
    // left marker, starts at byte 64.
    auto set = [&](int32_t x, int32_t y, const uint8_t rgba[4]) {
        uint8_t* at = &pixels[static_cast<std::size_t>(y * 32 + x) * 4];
        at[0] = rgba[2];
        at[1] = rgba[1];
        at[2] = rgba[0];
        at[3] = rgba[3];
    };
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) set(x, y, Green);
    const uint8_t black[4] = {0, 0, 0, 0xFF};
    // The columns 16 and 24 must agree with the spawn-occupied and spawn-free regions in
    // chrome.yaml. Each step sets one pixel on all four sides; the left marker ends at column 23,
    // so the two do not overlap.
    for (int32_t x0 : {16, 24})
        for (int32_t i = 0; i < 8; ++i) {
            set(x0 + i, 0, black);
            set(x0 + i, 7, black);
            set(x0, i, black);
            set(x0 + 7, i, black);
        }
    RawImage image(std::move(pixels), RawImageFormat::Bgra32, 32, 32);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// An offscreen window of 48 x 40 with the chrome's images loaded and the
// preview of OneSpawnEntry drawn once: twice the preview's size, so the
// spawn's cell (8, 8) lies at (16, 16).
class MapPreviewFrameTest : public ::testing::Test {
protected:
    // The order matters: the renderer is built on the platform, the cache is rebuilt once the
    // renderer is installed, and the entry's preview is taken from the cache after that.
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        WidgetRoot::Instance().Reset();
        platform = std::make_unique<Platforms::PlatformService>();
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.WindowWidth = 48;
        settings.WindowHeight = 40;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        // Install takes over the renderer and returns a reference to it, so this pointer is only
        // good until Uninstall.
        renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(*platform, settings));
        content.files.Set("chrome.png", ChromePng());
        content.files.Set("chrome.yaml", "maps:\n"
                                         "    Image: chrome.png\n"
                                         "    Regions:\n"
                                         "        preview: 0, 0, 16, 16\n"
                                         "lobby:\n"
                                         "    Image: chrome.png\n"
                                         "    Regions:\n"
                                         "        spawn-occupied: 16, 0, 8, 8\n"
                                         "        spawn-free: 24, 0, 8, 8\n");
        content.imageFiles = {"chrome.yaml"};
        StaticGraphicsCache::SetScale(1.0f);
        StaticGraphicsCache::Rebuild(content);
        Common::LabelFonts::Install(&fonts);
        // The names have to match the "maps" block and its "preview" region above, as the result
        // is dereferenced at once.
        entry.SetPreview(*StaticGraphicsCache::GetImage("maps", "preview"));
        preview = std::make_shared<Common::MapPreviewControl>();
        preview->Bounds = IntRect(0, 0, 32, 32);
        // The callback captures the fixture, so the control must not be used after the fixture's
        // entry is gone.
        preview->GetMap = [this] { return &entry; };
    }
    // Takes things down against the order of their building. The cached images go while the
    // renderer still exists, the renderer goes before the platform it was built on, and the fonts
    // are uninstalled before the member they point to is destroyed.
    void TearDown() override {
        preview.reset();
        Common::LabelFonts::Install(nullptr);
        StaticGraphicsCache::ReleaseAll();
        QuadBatchRenderer::Uninstall();
        platform.reset();
        WidgetRoot::Instance().Reset();
        PlatformPaths::ResetForTesting();
    }
    // Draws the preview and reads the frame back.
    RawImage DrawFrame() {
        NoWidgets widgets;
        SuspendedInputHandler input{widgets};
        // Drawing for the interface has to fall between BeginUI and EndFrame.
        renderer->BeginUI();
        preview->DrawPassA();
        renderer->EndFrame(input);
        renderer->SaveScreenshot(dir / "preview.png");
        // Saving may still be running when SaveScreenshot returns, so the file is opened only
        // after this wait.
        renderer->WaitForScreenshots();
        FileStream file(dir / "preview.png", FileOpenMode::Read);
        return RawImage(file, *ImageDecodeLimits::SheetImages());
    }

    std::unique_ptr<Platforms::PlatformService> platform;
    QuadBatchRenderer* renderer = nullptr;
    Testing::TempDirectory dir;
    Testing::TestGraphicsContent content;
    SilentFonts fonts;
    OneSpawnEntry entry;
    std::shared_ptr<Common::MapPreviewControl> preview;
};

TEST_F(MapPreviewFrameTest, AnOccupiedSpawnShowsItsOccupantsColourOverThePreview) {
    // Spawns are numbered from 1, so key 1 is the map's single spawn. The colour is written as
    // ARGB: 0xFFCC2211 reads back as CC, 22, 11, FF.
    preview->GetOccupants = [] {
        return Common::MapPreviewControl::OccupantTable{{1, {.Colour = ArgbColor(0xFFCC2211u)}}};
    };
    const RawImage image = DrawFrame();
    const auto pixel = [&](int32_t x, int32_t y) {
        // Four bytes a pixel, row by row: in an image 48 wide, (4, 4) starts at byte (4 * 48 + 4)
        // * 4 = 784.
        auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
        return std::vector<uint8_t>(at, at + 4);
    };
    const std::vector<uint8_t> green(Green, Green + 4), red{0xCC, 0x22, 0x11, 0xFF};
    EXPECT_EQ(preview->PreviewRect, IntRect(0, 0, 32, 32));
    // Both points lie in the 32 x 32 picture but well away from the marker around (16, 16), so the
    // plain preview must show there.
    EXPECT_EQ(pixel(4, 4), green);
    EXPECT_EQ(pixel(28, 6), green);
    // Inside the marker's frame: the occupant's colour, where the control
    // puts the spawn's cell on the screen.
    const Int2Pair marker = preview->SpawnScreenPosition(PackedCell(8, 8), 0);
    EXPECT_EQ(marker.X, 16);
    EXPECT_EQ(marker.Y, 16);
    EXPECT_EQ(pixel(marker.X, marker.Y), red);
    // A second point, 2 left and 1 down, shows that the colour fills an area and not just the
    // centre.
    EXPECT_EQ(pixel(14, 17), red);
    // Right of the picture nothing was drawn.
    EXPECT_NE(pixel(40, 10), green);
}

// The frame is drawn for what it does to the control; its image is not needed.
TEST_F(MapPreviewFrameTest, AClickOnTheDrawnMarkerClaimsItsSpawnPoint) {
    (void)DrawFrame();
    // The manager gets a quiet connection, a clock that stays at 0 and a lookup that finds no map
    // state, so the click is the one thing that can add a command here.
    FrameCommandManager manager(
        std::make_unique<Veltor::Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
        [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); });
    auto session = std::make_unique<SessionInfo>();
    SessionClient local;
    // The client and the spawn both have the number 1, which gives the two ones in the expected
    // command.
    local.Index = 1;
    local.Slot = "Multi0";
    session->Clients.push_back(local);
    manager.SetGameSetup(std::move(session));
    auto click = [](Int2Pair at) {
        PointerInput input;
        input.Buttons = PointerButtons::Left;
        input.Position = at;
        return input;
    };
    // 0 means no spawn. At x 21 the click is 5 pixels right of the centre, past half the width of
    // the 8-pixel marker.
    EXPECT_EQ(Common::LobbyHelpers::SpawnPointAt(*preview, &entry, click({21, 16})), 0) << "beside the marker";
    // (19, 14) is 3 right of the centre and 2 above it, within 4 pixels both ways.
    Common::LobbyHelpers::HandlePreviewMouseDown(manager, *preview, &entry, click({19, 14}));
    // An assertion, because the next line reads the first command and must not run on an empty
    // list.
    ASSERT_EQ(manager.ImmediateCommands().size(), 1u);
    EXPECT_EQ(manager.ImmediateCommands()[0].TargetText(), "spawn 1 1");
}

} // namespace MapPreviewFrameTests
} // namespace Veltor
