// The multiplayer windows as a player meets them: the server list opens
// from the main menu with the server-creation and direct-connect windows
// behind its buttons, every text a message; Escape backs out of each. A
// launch that names a server with nothing listening shows the connecting
// window and then the connection-failed one. No traffic leaves this
// machine: the server list asks the content's master server, which the
// sample content leaves at its default on 127.0.0.1.

#include "LayoutFit.h"
#include "TestSupport/Network/LoopbackPorts.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Veltor::Testing {
namespace MultiplayerUiTests {

using namespace WindowChecks;

// The window shows, every text on it is a readable message, and a
// screenshot of it is kept.
void ExpectReadableWindow(UiDriver& ui, const char* id, const char* screenshot, int32_t texts) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(ui.WaitForWidget(id));
    ui.Frames(3);
    const UiDriver::Frame frame = ui.Capture(screenshot);
    EXPECT_EQ(frame.Width, 1024);
    EXPECT_EQ(frame.Height, 768);
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* window = tree.Find(id);
    ASSERT_NE(window, nullptr);
    EXPECT_GE(ExpectReadableTexts(*window, frame), texts);
}

bool Open(UiDriver& ui, const char* id) {
    const UiDriver::Widget tree = ui.Tree();
    const UiDriver::Widget* window = tree.Find(id);
    return window != nullptr && window->Shown;
}

// The server list's LAN search sends its probes where the settings say, and
// nowhere else: a loopback socket of the test's gets one.
TEST(MultiplayerUiTest, TheLanSearchAsksTheTargetsTheSettingsName) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    UiDriver::Options options = ForThisTest();
    options.Words.push_back("Game.LanProbeTargets=127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    UiDriver ui(options);
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL"));
    bool probed = false;
    for (int frame = 0; frame < 200 && !probed; ++frame) {
        ui.Frames(1);
        char buffer[512];
        probed = ::recv(socket, buffer, sizeof(buffer), MSG_DONTWAIT) > 0;
    }
    EXPECT_TRUE(probed) << "no probe reached the target the settings name";
    ::close(socket);
}

TEST(MultiplayerUiTest, TheServerListAndItsWindowsShowMessagesAndEscapeBacksOutOfEach) {
    UiDriver ui(ForThisTest());
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ExpectReadableWindow(ui, "MULTIPLAYER_PANEL", "multiplayer", 6);
    // Nothing answers on the default master server's port.
    EXPECT_TRUE(ui.WaitForWidget("PROGRESS_LABEL").has_value());

    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ExpectReadableWindow(ui, "MULTIPLAYER_CREATESERVER_PANEL", "server-creation", 8);
    const UiDriver::Widget creation = *ui.Tree().Find("MULTIPLAYER_CREATESERVER_PANEL");
    EXPECT_FALSE(TextOf(creation, "MAP_TITLE").empty());
    ui.Key(SDLK_ESCAPE);
    EXPECT_FALSE(Open(ui, "MULTIPLAYER_CREATESERVER_PANEL"));
    EXPECT_TRUE(Open(ui, "MULTIPLAYER_PANEL"));

    ASSERT_TRUE(ui.Click("DIRECTCONNECT_BUTTON"));
    ExpectReadableWindow(ui, "DIRECTCONNECT_PANEL", "direct-connect", 4);
    ui.Key(SDLK_ESCAPE);
    EXPECT_FALSE(Open(ui, "DIRECTCONNECT_PANEL"));
    EXPECT_TRUE(Open(ui, "MULTIPLAYER_PANEL"));

    ui.Key(SDLK_ESCAPE);
    EXPECT_FALSE(Open(ui, "MULTIPLAYER_PANEL"));
    EXPECT_TRUE(Open(ui, "MAIN_MENU"));
}

// What the server windows stack on purpose: the list's progress text over
// the list, and the port mapping's notices (one container shows at a time,
// its labels over it).
const LayoutFit::StackedPairs StackedInServerWindows = {
    {"PROGRESS_LABEL", "SERVER_LIST"},
    {"NOTICES_FORWARDING", "NOTICE_LABEL_A"},
    {"NOTICES_FORWARDING", "NOTICE_LABEL_B"},
    {"NOTICES_FORWARDING", "NOTICE_LABEL_C"},
    {"NOTICES_ROUTER", "NOTICE_LABEL_A"},
    {"NOTICES_ROUTER", "NOTICE_LABEL_B"},
    {"NOTICES_ROUTER", "NOTICE_LABEL_C"},
    {"NOTICES_LOCAL", "NOTICE_LABEL_A"},
    {"NOTICES_LOCAL", "NOTICE_LABEL_B"},
    {"NOTICES_LOCAL", "NOTICE_LABEL_C"},
    {"NOTICES_FORWARDING", "NOTICES_ROUTER"},
    {"NOTICES_FORWARDING", "NOTICES_LOCAL"},
    {"NOTICES_ROUTER", "NOTICES_LOCAL"},
    // The map preview's details line lies over the foot of its picture's area.
    {"MAP_LARGE_ROOT", "MAP_DETAILS"},
    {"MAP_SMALL_ROOT", "MAP_DETAILS"},
};

// The server list, server creation and direct connect lie inside the
// window at the default size and at a larger one, and follow a resize
// while they show.
TEST(MultiplayerUiTest, TheServerWindowsFitTheWindowAndFollowAResize) {
    UiDriver::Options options = ForThisTest();
    options.WindowSize = Int2Pair{1024, 768};
    UiDriver ui(options);
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL"));
    for (const Int2Pair size : {Int2Pair{1024, 768}, Int2Pair{1280, 800}, Int2Pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.X) + "x" + std::to_string(size.Y));
        LayoutFit::ResizeWindow(ui, size);
        EXPECT_GE(LayoutFit::ExpectWindowFits(ui.Tree(), "MULTIPLAYER_PANEL", size, StackedInServerWindows), 8);
        for (const char* button : {"CREATE_BUTTON", "DIRECTCONNECT_BUTTON"}) {
            SCOPED_TRACE(button);
            // The server list's own button: the window's are not open yet.
            const UiDriver::Widget tree = ui.Tree();
            const UiDriver::Widget* list = tree.Find("MULTIPLAYER_PANEL");
            ASSERT_NE(list, nullptr);
            const UiDriver::Widget* open = list->Find(button);
            ASSERT_NE(open, nullptr);
            ui.ClickAt({open->Bounds.X + open->Bounds.Width / 2, open->Bounds.Y + open->Bounds.Height / 2});
            const char* window =
                std::string_view(button) == "CREATE_BUTTON" ? "MULTIPLAYER_CREATESERVER_PANEL" : "DIRECTCONNECT_PANEL";
            ASSERT_TRUE(ui.WaitForWidget(window));
            ui.Frames(3);
            EXPECT_GE(LayoutFit::ExpectWindowFits(ui.Tree(), window, size, StackedInServerWindows), 5);
            // Resized while it shows: inside the other size, then back.
            const Int2Pair other = size.X == 1024 ? Int2Pair{1280, 800} : Int2Pair{1024, 768};
            LayoutFit::ResizeWindow(ui, other);
            EXPECT_GE(LayoutFit::ExpectWindowFits(ui.Tree(), window, other, StackedInServerWindows), 5);
            LayoutFit::ResizeWindow(ui, size);
            ui.Key(SDLK_ESCAPE);
            ASSERT_FALSE(Open(ui, window));
        }
    }
}

bool WaitForFailure(UiDriver& ui, int32_t frames) {
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (Open(ui, "CONNECTIONFAILED_PANEL")) return true;
        ui.Frames(1);
    }
    return false;
}

// Nothing listens: the join fails at once, and the failure names the target.
TEST(MultiplayerUiTest, ALaunchThatNamesAServerWithNothingListeningEndsInTheConnectionFailedWindow) {
    // Held, listening to nothing, for the whole test.
    const LoopbackPortHold nothing;
    const int32_t port = nothing.Port();
    ASSERT_GT(port, 0);
    UiDriver ui(ForThisTest({"Launch.Connect=127.0.0.1:" + std::to_string(port)}));
    ASSERT_TRUE(WaitForFailure(ui, 400)) << "the connection-failed window never showed";
    ExpectReadableWindow(ui, "CONNECTIONFAILED_PANEL", "connection-failed", 3);
    const UiDriver::Widget window = *ui.Tree().Find("CONNECTIONFAILED_PANEL");
    EXPECT_EQ(TextOf(window, "CONNECTING_TITLE"), "Could not connect to 127.0.0.1:" + std::to_string(port));

    // Escape aborts, and the windows the join came through follow it out.
    ui.Key(SDLK_ESCAPE);
    EXPECT_FALSE(Open(ui, "CONNECTIONFAILED_PANEL"));
    for (const char* id : {"DIRECTCONNECT_PANEL", "MULTIPLAYER_PANEL"}) {
        EXPECT_TRUE(Open(ui, id)) << id;
        ui.Key(SDLK_ESCAPE);
        EXPECT_FALSE(Open(ui, id)) << id;
    }
    EXPECT_TRUE(Open(ui, "MAIN_MENU"));
}

// A server that takes the connection and never answers: the connecting
// window shows the target until the server goes, then the failure shows.
TEST(MultiplayerUiTest, ALaunchThatNamesAServerShowsTheConnectingWindowUntilTheJoinFails) {
    // Nothing accepts the connection: it waits in the listener's queue.
    LoopbackTcpListener listener;
    ASSERT_GT(listener.Port(), 0);
    const std::string target = "127.0.0.1:" + std::to_string(listener.Port());
    UiDriver ui(ForThisTest({"Launch.Connect=" + target}));
    ExpectReadableWindow(ui, "CONNECTING_PANEL", "connecting", 3);
    EXPECT_EQ(TextOf(*ui.Tree().Find("CONNECTING_PANEL"), "CONNECTING_DESC"), "Connecting to " + target + "...");
    listener.Close();
    EXPECT_TRUE(WaitForFailure(ui, 400)) << "the connection-failed window never showed";
}

} // namespace MultiplayerUiTests
} // namespace Veltor::Testing
