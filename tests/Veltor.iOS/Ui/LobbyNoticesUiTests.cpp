// What the lobby tells a player, at the default window: a colour it had to
// change names the reason (the map's terrain, or another player), a rename
// is announced with both names, Add bots seats the normal computer player,
// and a hosted game is not advertised online until the player asks for it;
// asked for with no service to answer, the lobby says so once, however
// often it changes. The notice line of the server-creation window keeps its
// parts apart. In the match, a paused clock says so in words.

#include "LobbyDriving.h"
#include "MatchDriving.h"
#include "TestSupport/Network/LoopbackPorts.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Veltor::Testing {
namespace LobbyNoticesUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;
using namespace LobbyDriving;
using Widget = UiDriver::Widget;

constexpr std::string_view TerrainRefusal =
    "That colour is too close to one of the map's terrain colours; a colour near it was taken instead.";
constexpr std::string_view PlayerRefusal =
    "That colour is too close to another player's; a colour near it was taken instead.";
constexpr std::string_view AdvertisingFailure = "The advertising service could not be reached.";

// At the program's default window, with the documents (and so the saved
// settings) of an earlier run gone.
UiDriver::Options AtTheDefaultWindow(std::vector<std::string> words = {}) {
    UiDriver::Options options = ForThisTest(std::move(words));
    options.WindowSize = Int2Pair{1024, 768};
    fs::remove_all(options.OutputFolder / "documents");
    return options;
}

std::vector<std::string> NoticeLines(UiDriver& ui) {
    std::vector<std::string> lines;
    ui.OnGameThread([&lines] {
        for (const NotificationMessage& line : NotificationLog::Messages()) lines.push_back(line.Text());
    });
    return lines;
}

int32_t CountOf(const std::vector<std::string>& lines, std::string_view text) {
    int32_t count = 0;
    for (const std::string& line : lines) count += line == text ? 1 : 0;
    return count;
}

bool WaitForNotice(UiDriver& ui, std::string_view text, int32_t frames = 300) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        if (CountOf(NoticeLines(ui), text) > 0) return true;
        ui.Frames(1);
    }
    ui.SaveFrame("missing-notice");
    return false;
}

// The lobby's session as the local program holds it.
std::vector<SessionClient> LobbyClients(UiDriver& ui) {
    std::vector<SessionClient> clients;
    ui.OnGameThread([&clients] {
        if (FrameCommandManager* manager = ApplicationCore::CurrentManager()) clients = manager->GameSetup().Clients;
    });
    return clients;
}

std::optional<uint32_t> ColourOf(UiDriver& ui, std::string_view name) {
    for (const SessionClient& client : LobbyClients(ui))
        if (client.Name == name) return static_cast<uint32_t>(client.AssignedValue);
    return std::nullopt;
}

// The preset swatch of that number, picked from the colour button of the
// row.
void PickSwatch(UiDriver& ui, std::size_t row, int32_t swatch) {
    SCOPED_TRACE(row);
    const std::vector<Widget> rows = SlotRows(ui);
    ASSERT_GT(rows.size(), row);
    const Widget* button = rows[row].Find("COLOR");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Shown);
    ClickOn(ui, *button);
    const std::optional<Widget> panel = ui.WaitForWidget("COLOURPICKER_PRESETS");
    ASSERT_TRUE(panel.has_value());
    ui.Frames(2);
    const Widget* picked = panel->Find("SWATCH_" + std::to_string(swatch));
    ASSERT_NE(picked, nullptr);
    ASSERT_NE(picked->Find("BUTTON"), nullptr);
    ClickOn(ui, *picked->Find("BUTTON"));
    // A pick closes the swatches. A busy program closes them frames later,
    // and the next pick must not find this panel still there and click a
    // swatch of the row before.
    for (int32_t frame = 0; frame < 200 && ui.Tree().Find("COLOURPICKER_PRESETS") != nullptr; ++frame) ui.Frames(1);
    ASSERT_EQ(ui.Tree().Find("COLOURPICKER_PRESETS"), nullptr) << "a pick closes the swatches";
}

bool WaitForColour(UiDriver& ui, std::string_view name, uint32_t colour, int32_t frames = 200) {
    for (int32_t frame = 0; frame <= frames && ui.Running(); ++frame) {
        if (ColourOf(ui, name) == colour) return true;
        ui.Frames(1);
    }
    return false;
}

// The sample's presets: the second is a blue near the map's water, the
// fifth a violet far from every terrain colour.
constexpr int32_t BlueSwatch = 1;
constexpr int32_t VioletSwatch = 4;
constexpr uint32_t Blue = 0xFF3264C8u;
constexpr uint32_t Violet = 0xFF8246C8u;

TEST(LobbyNoticesUiTest, ARefusedColourNamesItsReasonAndARenameIsAnnouncedWithBothNames) {
    UiDriver ui(AtTheDefaultWindow());
    OpenSkirmishLobby(ui);
    if (HasFatalFailure()) return;
    ASSERT_EQ(ShownText(SlotRows(ui)[0], "NAME"), "Commander");

    // A computer player in violet, picked while the host still has its red
    // of a new installation, far from both.
    SeatBot(ui, 1);
    if (HasFatalFailure()) return;
    std::optional<std::string> bot;
    for (const SessionClient& client : LobbyClients(ui))
        if (client.Bot) bot = client.Name;
    ASSERT_TRUE(bot.has_value());
    PickSwatch(ui, 1, VioletSwatch);
    ASSERT_TRUE(WaitForColour(ui, *bot, Violet)) << "the host gives the computer player the violet";

    // The water's blue: the host takes a colour near it, and says the map
    // keeps it. The colour taken instead is a random one near the blue, and
    // never one near another player's: with the violet picked after it, it
    // could have fallen near the violet and refused the computer player's
    // pick.
    PickSwatch(ui, 0, BlueSwatch);
    ASSERT_TRUE(WaitForNotice(ui, TerrainRefusal)) << "the terrain is named as the reason";
    EXPECT_EQ(CountOf(NoticeLines(ui), PlayerRefusal), 0);
    EXPECT_NE(ColourOf(ui, "Commander"), Blue);
    EXPECT_EQ(ColourOf(ui, *bot), Violet);

    // The same violet for the player is another player's.
    PickSwatch(ui, 0, VioletSwatch);
    ASSERT_TRUE(WaitForNotice(ui, PlayerRefusal)) << "the other player is named as the reason";
    EXPECT_EQ(CountOf(NoticeLines(ui), TerrainRefusal), 1);
    EXPECT_NE(ColourOf(ui, "Commander"), Violet);

    // A new name typed into the player's own row: everyone reads who is
    // called what now.
    {
        const Widget* name = SlotRows(ui)[0].Find("NAME");
        ASSERT_NE(name, nullptr);
        ClickOn(ui, *name);
    }
    ui.Key(SDLK_END);
    for (int32_t i = 0; i < 12; ++i) ui.Key(SDLK_BACKSPACE);
    ui.Type("Ada");
    ui.Key(SDLK_RETURN);
    ASSERT_TRUE(WaitForNotice(ui, "Commander is now Ada.")) << "the rename is announced with both names";
    EXPECT_TRUE(WaitForRows(
        ui, [](const std::vector<Widget>& rows) { return !rows.empty() && ShownText(rows[0], "NAME") == "Ada"; }));
    ui.SaveFrame("renamed");
    for (const std::string& line : NoticeLines(ui)) {
        EXPECT_EQ(line.find("{"), std::string::npos) << line;
        EXPECT_FALSE(LooksLikeKey(line)) << line;
    }
}

// An entry of the lobby's slots menu: "Add bots", "Remove bots".
void FromTheSlotsMenu(UiDriver& ui, std::string_view entry) {
    ASSERT_TRUE(ui.Click("SLOTS_DROPDOWNBUTTON"));
    ASSERT_TRUE(ChooseOption(ui, "LABEL_DROPDOWN_TEMPLATE", entry));
}

TEST(LobbyNoticesUiTest, AddBotsSeatsTheNormalComputerPlayerInEveryFreeSeat) {
    UiDriver ui(AtTheDefaultWindow());
    OpenSkirmishLobby(ui);
    if (HasFatalFailure()) return;
    const std::size_t seats = SlotRows(ui).size();
    // Each round seats the bots again: a random pick among the rules' kinds
    // would seat a passive one before long.
    for (int32_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        FromTheSlotsMenu(ui, "Add bots");
        if (HasFatalFailure()) return;
        EXPECT_TRUE(WaitForRows(ui, [seats](const std::vector<Widget>& rows) {
            if (rows.size() != seats) return false;
            for (std::size_t row = 1; row < rows.size(); ++row)
                if (ShownText(rows[row], "SLOT_OPTIONS") != "Computer") return false;
            return true;
        })) << "every other seat holds a Computer";
        std::size_t bots = 0;
        for (const SessionClient& client : LobbyClients(ui))
            if (client.Bot) {
                ++bots;
                EXPECT_EQ(*client.Bot, "skirmish") << client.Name.value_or("");
            }
        EXPECT_EQ(bots, seats - 1);
    }
    ui.SaveFrame("bots-added");
}

// An advertising service that cannot be reached: it takes each connection
// and closes it at once, counting them.
class ClosingListener {
public:
    ClosingListener() : listener_(8) {
        thread_ = std::jthread([this](std::stop_token stop) {
            pthread_setname_np(pthread_self(), "ClosingListener");
            while (!stop.stop_requested()) {
                pollfd waiting{listener_.Socket(), POLLIN, 0};
                if (::poll(&waiting, 1, 20) <= 0) continue;
                const int connection = ::accept(listener_.Socket(), nullptr, nullptr);
                if (connection < 0) continue;
                ::close(connection);
                ++accepted_;
            }
        });
    }
    ~ClosingListener() {
        thread_.request_stop();
        thread_.join();
    }
    ClosingListener(const ClosingListener&) = delete;
    ClosingListener& operator=(const ClosingListener&) = delete;

    int32_t Port() const { return listener_.Port(); }
    int32_t Accepted() const { return accepted_.load(); }

private:
    LoopbackTcpListener listener_;
    std::atomic<int32_t> accepted_{0};
    std::jthread thread_;
};

std::string TextOfShown(const Widget& tree, std::string_view id) {
    const Widget* widget = tree.Find(id);
    return widget != nullptr && widget->Shown ? widget->Text.value_or(std::string()) : std::string();
}

TEST(LobbyNoticesUiTest, AdvertisingStartsOffAndAnUnreachableServiceIsToldOnceWhateverTheLobbyDoes) {
    ClosingListener service;
    ASSERT_GT(service.Port(), 0);
    // Held until the server and its beacon bind them.
    LoopbackPortHold portHold;
    LoopbackPortHold beaconHold(SOCK_DGRAM);
    const int32_t port = portHold.Port();
    const int32_t beacon = beaconHold.Port();
    ASSERT_GT(port, 0);
    ASSERT_GT(beacon, 0);
    UiDriver::Options options = AtTheDefaultWindow(
        {"Hosting.Port=" + std::to_string(port), "Hosting.LanBeaconAddress=127.0.0.1:" + std::to_string(beacon)});
    const std::string address = "http://127.0.0.1:" + std::to_string(service.Port()) + "/advertise";
    options.EditContent = [address](const fs::path& package) {
        std::ofstream(package / "manifest.yaml", std::ios::app)
            << "ServerAdvertisingSection:\n    AdvertiseAddress: " << address << "\n";
    };
    UiDriver ui(options);
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL"));
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_CREATESERVER_PANEL"));
    ui.Frames(3);
    EXPECT_EQ(TextOfShown(ui.Tree(), "NOTICE_LABEL_A"), "Open to this network only.")
        << "a new installation does not advertise online";

    // Asked for: the notice's three parts follow each other, a blank after
    // each punctuation mark.
    ASSERT_TRUE(ui.Click("ADVERTISE_CHECKBOX"));
    ui.Frames(3);
    {
        const Widget tree = ui.Tree();
        const Widget* a = tree.Find("NOTICE_LABEL_A");
        const Widget* b = tree.Find("NOTICE_LABEL_B");
        const Widget* c = tree.Find("NOTICE_LABEL_C");
        ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
        ASSERT_TRUE(a->Shown && b->Shown && c->Shown);
        EXPECT_EQ(b->Bounds.X, a->Bounds.X + a->Bounds.Width);
        EXPECT_EQ(c->Bounds.X, b->Bounds.X + b->Bounds.Width);
        const std::string line = a->Text.value_or("") + b->Text.value_or("") + c->Text.value_or("");
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind("Listed online; ", 0), 0u);
        for (std::size_t at = line.find_first_of(":;"); at != std::string::npos; at = line.find_first_of(":;", at + 1))
            EXPECT_EQ(line.substr(at + 1, 1), " ") << "after the mark at " << at;
        EXPECT_EQ(line.find("  "), std::string::npos);
    }
    ui.SaveFrame("advertised-notice");
    {
        const Widget tree = ui.Tree();
        const Widget* create = tree.Find("MULTIPLAYER_CREATESERVER_PANEL")->Find("CREATE_BUTTON");
        ASSERT_NE(create, nullptr);
        ClickOn(ui, *create);
    }
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 600)) << "the server's lobby opens";
    portHold.Release();
    beaconHold.Release();
    ASSERT_TRUE(WaitForRows(ui, [](const std::vector<Widget>& rows) { return rows.size() >= 2; }));

    // The lobby changes again and again, more than a second apart, so that
    // each change is advertised anew.
    for (int32_t change = 0; change < 6; ++change) {
        SCOPED_TRACE(change);
        FromTheSlotsMenu(ui, change % 2 == 0 ? "Add bots" : "Remove bots");
        if (HasFatalFailure()) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
        while (std::chrono::steady_clock::now() < until && ui.Running()) ui.Frames(1);
    }
    for (int32_t frame = 0; frame < 300 && service.Accepted() < 4; ++frame) ui.Frames(1);
    EXPECT_GE(service.Accepted(), 4) << "the lobby's changes were advertised";
    ui.Frames(20);
    ui.SaveFrame("lobby-advertised");
    EXPECT_EQ(CountOf(NoticeLines(ui), AdvertisingFailure), 1) << "the failure is told once";
}

TEST(LobbyNoticesUiTest, APausedMatchSaysSoBesideTheClock) {
    UiDriver ui(AtTheDefaultWindow());
    MatchDriving::StartSkirmish(ui);
    if (HasFatalFailure()) return;
    ui.MovePointer({500, 400});
    ui.Key(SDLK_RETURN);
    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 50));
    ui.Type("/pause");
    ui.Key(SDLK_RETURN);
    // The text blinks: shown every other second.
    ASSERT_TRUE(MatchDriving::WaitForText(ui, "GAME_TIMER_STATUS", "Paused", 600));
    const UiDriver::Frame frame = ui.Capture("paused");
    const Widget tree = ui.Tree();
    const Widget* status = tree.Find("GAME_TIMER_STATUS");
    ASSERT_NE(status, nullptr);
    if (status->Shown) {
        EXPECT_GT(LightPixels(frame, status->Bounds), 5) << "the word is drawn";
    }
}

} // namespace LobbyNoticesUiTests
} // namespace Veltor::Testing
