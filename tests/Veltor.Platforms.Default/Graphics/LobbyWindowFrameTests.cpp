// The lobby window drawn for real, once as a network lobby and once as a
// skirmish: an offscreen SDL window with Mesa's OpenGL ES, the controls'
// panels from a grey test image, the window's logic bound to a small
// session, and the frame read back from the renderer's screenshot.

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Input/WidgetRootInput.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyContent.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.Platforms.Default/Window/DeviceWindow.h"

#include "../../Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "TestSupport/Widgets/FixedWidthLabelFace.h"
#include "TestSupport/Widgets/LobbyWindowParts.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Network/QuietFrameConnection.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace LobbyWindowFrameTests {

// Answers false to each event and keeps no state. DrawFrame needs it only because the input
// handler passed to EndFrame is built on a widget root input, so no event reaches the lobby's
// controls while a frame is taken.
class NoLobbyInput final : public WidgetRootInput {
public:
    bool HandleMouseInput(const PointerInput&) override { return false; }
    bool HandleKeyInput(const KeyboardInput&) override { return false; }
    bool HandleTextInput(std::string_view) override { return false; }
};

// Content with one map and nothing else: each map lookup ends at the same entry, whatever id is
// asked for, and there are no factions, map options or sounds. The panel can thus be built without
// a map cache or files on disk.
class OneMapContent final : public Common::LobbyContent {
public:
    MapCacheEntry& MapEntryOf(const std::optional<std::string>&) override { return map; }
    MapCacheEntry& UnknownMap() override { return map; }
    void QueryMapDetails(const std::string&) override {}
    std::optional<std::vector<std::shared_ptr<const LobbyOption>>> MapOptions(const MapCacheEntry&) override {
        return std::nullopt;
    }
    std::vector<MapFaction> Factions() override { return {}; }
    const SoundSetTables* Sounds() override { return nullptr; }

    // The lookups above return references to this member, so they hold only as long as this object
    // lives. The key is the same text as the MapId that SetUp puts into the session.
    MapCacheEntry map{"frame"};
};

// The button family's chrome and what the scroll areas, text fields and
// drop-down buttons of the window draw with.
std::string LobbyChrome() {
    // The entries are appended straight to the button text, so that text has to end with a line
    // break for "scrollbar:" to start a line of its own. The three text field states name the same
    // region, as do the two disabled arrows, so a frame cannot tell those states apart.
    return std::string(Common::ButtonTesting::ButtonChrome) + "scrollbar:\n"
                                                              "    Image: ui.png\n"
                                                              "    Regions:\n"
                                                              "        up_arrow: 0, 0, 4, 6\n"
                                                              "        down_arrow: 8, 0, 4, 6\n"
                                                              "        up_arrow-disabled: 16, 0, 4, 6\n"
                                                              "        down_arrow-disabled: 16, 0, 4, 6\n"
                                                              "scrollpanel-bg:\n"
                                                              "    Image: ui.png\n"
                                                              "    PanelRegion: 0, 10, 2, 2, 2, 2, 2, 2\n"
                                                              "scrollpanel-button:\n"
                                                              "    Image: ui.png\n"
                                                              "    PanelRegion: 0, 20, 2, 2, 2, 2, 2, 2\n"
                                                              "textfield:\n"
                                                              "    Image: ui.png\n"
                                                              "    PanelRegion: 0, 30, 2, 2, 2, 2, 2, 2\n"
                                                              "textfield-disabled:\n"
                                                              "    Image: ui.png\n"
                                                              "    PanelRegion: 0, 30, 2, 2, 2, 2, 2, 2\n"
                                                              "textfield-focused:\n"
                                                              "    Image: ui.png\n"
                                                              "    PanelRegion: 0, 30, 2, 2, 2, 2, 2, 2\n"
                                                              "dropdown:\n"
                                                              "    Image: ui.png\n"
                                                              "    Regions:\n"
                                                              "        arrow: 20, 40, 6, 4\n"
                                                              "        separator: 30, 40, 1, 10\n";
}

// Holds what both lobbies are drawn with. Much of it is handed to process-wide singletons as
// references or raw pointers to members, so SetUp installs it and TearDown has to take it out
// again before the members are destroyed.
class LobbyWindowFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        WidgetRoot::Instance().Reset();
        platform = std::make_unique<Platforms::PlatformService>();
        GraphicsSettings settings;
        settings.Mode = 0;
        settings.WindowWidth = 400;
        settings.WindowHeight = 320;
        settings.GlProfile = Platforms::DeviceWindow::ProfileEs3;
        // Install takes ownership and returns a reference; the raw pointer is valid until
        // Uninstall in TearDown. The renderer is built on *platform, so the platform has to exist
        // first.
        renderer = &QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(*platform, settings));
        // Kept in a member, not a temporary, so the pointer from c_str() stays valid after the
        // call below. Assigning to chrome again would invalidate it.
        chrome = LobbyChrome();
        Common::UiTesting::LoadTestChrome(content, chrome.c_str());
        Common::LabelFonts::Install(&fonts);
        const std::vector<std::string> files = {"lobby.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        WidgetRoot::Instance().SetLoader(&pages);

        auto session = std::make_unique<SessionInfo>();
        session->GlobalSettings.MapId = "frame";
        session->GlobalSettings.StateFlags = 2;
        // Three slots for two clients: Multi0 and Multi1 are taken below and Multi2 stays open, so
        // the slot list is tested with both kinds.
        for (const char* key : {"Multi0", "Multi1", "Multi2"}) {
            SessionSlot slot;
            slot.Key = key;
            slot.AllowsBots = true;
            session->Slots.Add(slot.Key, slot);
        }
        // Client 0 is "Me" in Multi0 and the admin; client 1 is "Ann" in Multi1 and is not. The
        // slot names must match keys added above.
        for (int32_t i = 0; i < 2; ++i) {
            SessionClient client;
            client.Index = i;
            client.Name = i == 0 ? "Me" : "Ann";
            client.Slot = i == 0 ? "Multi0" : "Multi1";
            client.IsAdmin = i == 0;
            session->Clients.push_back(client);
        }
        manager.SetGameSetup(std::move(session));
    }
    // The order matters: the loader and the fonts are members, so their pointers are cleared
    // first; the cached graphics are released while the renderer is still installed; and the
    // renderer goes before the platform it was built on.
    void TearDown() override {
        WidgetRoot::Instance().SetLoader(nullptr);
        Common::LabelFonts::Install(nullptr);
        StaticGraphicsCache::ReleaseAll();
        QuadBatchRenderer::Uninstall();
        platform.reset();
        WidgetRoot::Instance().Reset();
        PlatformPaths::ResetForTesting();
    }
    // The window's two passes, read back.
    RawImage DrawFrame(const std::string& name) {
        NoLobbyInput widgets;
        SuspendedInputHandler input{widgets};
        // Nothing but the widget tree is drawn between BeginUI and EndFrame, pass A over all
        // widgets before pass B.
        renderer->BeginUI();
        WidgetRoot::Instance().DrawPassAAll();
        WidgetRoot::Instance().DrawPassBAll();
        renderer->EndFrame(input);
        renderer->SaveScreenshot(dir / name);
        // Waits for the screenshot to be written; without this the read below could find no file
        // or half of one.
        renderer->WaitForScreenshots();
        FileStream file(dir / name, FileOpenMode::Read);
        return RawImage(file, *ImageDecodeLimits::SheetImages());
    }

    std::unique_ptr<Platforms::PlatformService> platform;
    QuadBatchRenderer* renderer = nullptr;
    Testing::TempDirectory dir;
    Testing::TestGraphicsContent content;
    std::string chrome;
    Testing::MemoryFileSystem texts{{"lobby.ftl", ""}};
    Testing::LobbyPageLoader pages;
    Testing::FixedWidthLabelFace fonts;
    FrameCommandManager manager{std::make_unique<Testing::QuietFrameConnection>(), [] { return int64_t{0}; },
                                [](const std::string&) { return std::optional<FrameCommandManager::MapLocalState>(); }};
    // Has to stay below dir: members are initialised in declaration order, and this path is taken
    // from dir.
    UserSettings settings{dir.Path() / "settings.yaml", LaunchArguments()};
};

TEST_F(LobbyWindowFrameTest, ANetworkAndASkirmishLobbyDrawTheirControls) {
    for (const bool skirmish : {false, true}) {
        SCOPED_TRACE(skirmish ? "skirmish" : "network");
        // A new window for each round, as large as the renderer's window, so no control state
        // carries over from the network lobby to the skirmish. The session in manager is shared by
        // both rounds.
        auto window = std::make_shared<ContainerWidget>();
        window->Bounds = IntRect(0, 0, 400, 320);
        Testing::AddLobbyWindow(*window);
        WidgetRoot::Instance().Root().AddChild(window);
        {
            // The panel works on *window by reference, so the inner block ends its life before the
            // window is taken off the root.
            Common::LobbyPanel panel(*window, std::make_shared<OneMapContent>(), nullptr, settings, manager, nullptr,
                                     nullptr, skirmish, nullptr);
            panel.Tick();
            // One row for each slot, the open Multi2 included, in both kinds of lobby.
            ASSERT_EQ(panel.SlotList().Children().size(), 3u);
            const RawImage image = DrawFrame(skirmish ? "skirmish.png" : "network.png");
            // The size checks must come before pixel is used, as it does not clamp: a smaller
            // image would be read past its end.
            ASSERT_EQ(image.Width(), 400);
            ASSERT_EQ(image.Height(), 320);
            const auto pixel = [&](int32_t x, int32_t y) {
                // Four bytes a pixel, row by row: pixel(390, 230) starts at (230 * 400 + 390) * 4
                // = 369560 of 512000 bytes.
                auto at = image.Data().begin() + (static_cast<std::ptrdiff_t>(y) * image.Width() + x) * 4;
                return std::vector<uint8_t>(at, at + 4);
            };
            // The leave button's panel is drawn; the empty corner under the
            // map area is not.
            const IntRect leave = window->GetByIdOrFail(Common::LobbyPanel::LeaveButtonId).Bounds;
            // Any difference in the four bytes passes; no particular colour is expected. The
            // button's Bounds serve as frame coordinates without an offset, which fits a window
            // placed at 0,0.
            EXPECT_NE(pixel(leave.X + leave.Width / 2, leave.Y + leave.Height / 2), pixel(390, 230));
        }
        // Leaves the root without this round's window, which would otherwise be drawn again in the
        // skirmish frame.
        WidgetRoot::Instance().Root().RemoveChild(window.get());
    }
}

} // namespace LobbyWindowFrameTests
} // namespace Veltor
