// Two people play one match over the network, each in a program of their
// own. This test's program is the host's: it creates a server on a loopback
// port from the server-creation window, then starts a second process (this
// test program again, running only the joining player's side below) that
// joins it by address, or finds it in the server list's LAN search and
// joins from there. Both chat, the joining player changes faction and
// colour, the host seats a computer player, both set ready and the host
// starts. They
// play with the computer player while the humans idle, until the joining
// player gives up halfway, which the host is told; every tick each side
// saw must have the same hash, and each side's replay plays back to the
// hashes its program saw and records the joining player's defeat. A table
// of pairs plays what a joining player meets when things go wrong: a
// password server asked with no password and a wrong one, a full server,
// another version of the content, a host that leaves the lobby or quits
// the match, a player whose program dies mid-match and one whose program
// stops answering.
//
// The pairs run only under the `net` tests of `make test`, which set the
// enabling variable; ctest does not discover them apart (they would run
// twice with the variable exported), and without it they skip. No traffic leaves
// the machine: the server listens on 127.0.0.1, its LAN beacon answers on
// 127.0.0.1 only, and the LAN search of both programs asks 127.0.0.1 only.
// One LAN pair runs in a network namespace of its own (in-own-network.sh),
// where the host listens on every network as players' hosts do and the pair
// meets on the address of an interface that exists only in that namespace.

#include "LobbyDriving.h"
#include "TestSupport/Network/LoopbackPorts.h"
#include "UiDriver/UiDriver.h"
#include "WindowChecks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Diagnostics/WatchdogReport.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Server/ClientTimeoutMonitor.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Veltor::Testing {
namespace NetworkMatchUiTests {

namespace fs = std::filesystem;
using namespace WindowChecks;
using namespace LobbyDriving;
using Hashes = std::map<int32_t, int32_t>;

// Set by the `net` test; the joining side also gets the host's port.
constexpr const char* EnableVariable = "VELTOR_NET_TESTS";
constexpr const char* PortVariable = "VELTOR_NET_HOST_PORT";
constexpr const char* BeaconPortVariable = "VELTOR_NET_BEACON_PORT";
constexpr const char* ServerNameVariable = "VELTOR_NET_SERVER_NAME";
// The address of the test's own network namespace (set by in-own-network.sh).
constexpr const char* LanAddressVariable = "VELTOR_NET_LAN_ADDRESS";
constexpr const char* TicksVariable = "VELTOR_NET_TICKS";
// What the joining side does, and where it writes.
constexpr const char* ScenarioVariable = "VELTOR_NET_SCENARIO";
constexpr const char* FolderVariable = "VELTOR_NET_CLIENT_FOLDER";
constexpr const char* Password = "lighthouse";
// How long the short matches of the failure pairs play before it goes wrong.
constexpr int32_t ShortTicks = 150;
// Both programs of a pair draw at the tick rate: each frame in software is
// a core's work, and a pair at the default 60 took nearly four cores for
// frames that show nothing the test reads more often than a tick.
constexpr const char* PairFrameRate = "Graphics.MaxFramerate=25";
constexpr const char* ClientTest = "NetworkMatchUiTest.DISABLED_TheJoiningPlayersSide";
constexpr const char* HostName = "Anna";
constexpr const char* ClientName = "Bert";
// What every other player is told when the joining player gives up.
constexpr std::string_view ClientDefeatedNotice = "Bert is defeated.";
constexpr const char* HostLine = "Hello from the host";
constexpr const char* ClientLine = "Hello back";
// The colour the joining player picks: the fifth of the sample's presets.
constexpr uint32_t PickedColour = 0xFF8246C8u;
constexpr const char* FullServerText = "The game has no seat left and takes no observers";
constexpr const char* OtherVersionText = "The server runs another version of the content";

// Where the LAN beacon answers and the search asks: the test network's
// address, or loopback.
std::string LanAddress() {
    const char* text = std::getenv(LanAddressVariable);
    return text != nullptr && *text != '\0' ? text : "127.0.0.1";
}

bool InOwnNetwork() { return LanAddress() != "127.0.0.1"; }

int32_t Ticks() {
    const char* text = std::getenv(TicksVariable);
    return text != nullptr ? std::max(20, std::atoi(text)) : 3000;
}

// The joining side's folder, next to the host test's own.
fs::path ClientOutputOf(const fs::path& hostOutput) { return hostOutput / "joining-side"; }

std::string Scenario() {
    const char* text = std::getenv(ScenarioVariable);
    return text != nullptr ? text : "";
}

void WriteHashes(const fs::path& file, const Hashes& hashes) {
    std::ofstream out(file, std::ios::trunc);
    for (const auto& [tick, hash] : hashes) out << tick << ' ' << hash << '\n';
}

Hashes ReadHashes(const fs::path& file) {
    Hashes hashes;
    std::ifstream in(file);
    int32_t tick = 0, hash = 0;
    while (in >> tick >> hash) hashes[tick] = hash;
    return hashes;
}

// Whether a chat line from the sender with the text has arrived.
bool HasChatLine(UiDriver& ui, std::string_view sender, std::string_view text) {
    bool found = false;
    ui.OnGameThread([&] {
        for (const NotificationMessage& line : NotificationLog::Messages())
            if (line.Sender().find(sender) != std::string::npos && line.Text() == text) found = true;
    });
    return found;
}

// How many chat lines with the text this side has seen.
std::size_t ChatLinesWith(UiDriver& ui, std::string_view text) {
    std::size_t count = 0;
    ui.OnGameThread([&] {
        for (const NotificationMessage& line : NotificationLog::Messages())
            if (line.Text() == text) ++count;
    });
    return count;
}

bool WaitForChatLine(UiDriver& ui, std::string_view sender, std::string_view text, int32_t frames = 1500) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        if (HasChatLine(ui, sender, text)) return true;
        ui.Frames(1);
    }
    ADD_FAILURE() << "No chat line '" << text << "' from " << sender;
    ui.SaveFrame("missing-chat");
    return false;
}

// Types the line into the chat field and sends it. The lobby may rebuild
// its panels (a player joining, the settings notice) between the click and
// the typing, losing the field's focus or text: the line is typed again
// until the field holds it.
void SayInChat(UiDriver& ui, std::string_view text) {
    // The line is said once it comes back from the host into this side's
    // log; a line lost on its way into the field is typed and sent again.
    const std::size_t before = ChatLinesWith(ui, text);
    for (int32_t round = 0; round < 3 && ChatLinesWith(ui, text) == before; ++round) {
        for (int32_t attempt = 0; attempt < 5; ++attempt) {
            ASSERT_TRUE(ui.Click("CHAT_TEXTFIELD"));
            ui.Type(text);
            ui.Frames(2);
            const UiDriver::Widget tree = ui.Tree();
            const UiDriver::Widget* field = tree.Find("CHAT_TEXTFIELD");
            if (field != nullptr && field->Text == std::string(text)) break;
            // Whatever part of the line did arrive goes before the next try.
            if (field != nullptr && field->Text)
                for (std::size_t i = 0; i < field->Text->size(); ++i) ui.Key(SDLK_BACKSPACE);
        }
        ui.Key(SDLK_RETURN);
        for (int32_t frame = 0; frame < 300 && ui.Running() && ChatLinesWith(ui, text) == before; ++frame) ui.Frames(1);
    }
}

// The slot row that shows the name: in its name cell, or on the player
// menu that takes the cell's place for the admin.
std::optional<std::size_t> RowOf(UiDriver& ui, std::string_view name) {
    const std::vector<Widget> rows = SlotRows(ui);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (ShownText(rows[i], "NAME") == name || ShownText(rows[i], "PLAYER_OPTIONS") == name) return i;
    return std::nullopt;
}

bool WaitForRowOf(UiDriver& ui, std::string_view name, int32_t frames = 1500) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        if (RowOf(ui, name)) return true;
        ui.Frames(1);
    }
    ADD_FAILURE() << "No slot row shows " << name;
    ui.SaveFrame("missing-row");
    return false;
}

bool IsReady(UiDriver& ui, std::string_view name);

// The ready box of the player's own row, clicked until this side's game
// setup shows the player ready (or the match begins). On a busy machine a click can land while
// the row is still being laid out again and miss the box; a second click
// comes only after the first had time to come back from the host, so it
// never takes back a ready that was on its way.
void SetReady(UiDriver& ui, std::string_view name) {
    for (int32_t attempt = 0; attempt < 5 && ui.Running(); ++attempt) {
        const std::optional<std::size_t> row = RowOf(ui, name);
        ASSERT_TRUE(row) << name;
        const Widget* box = SlotRows(ui)[*row].Find("STATUS_CHECKBOX");
        ASSERT_NE(box, nullptr) << name << " has a ready box";
        ClickOn(ui, *box);
        for (int32_t frame = 0; frame < 300 && ui.Running(); ++frame) {
            // Ready, or the lobby gone because the match began.
            if (IsReady(ui, name) || !RowOf(ui, name)) return;
            ui.Frames(1);
        }
    }
    ADD_FAILURE() << name << "'s ready box did not make the player ready";
    ui.SaveFrame("not-ready");
}

// The game setup's client of that name is ready, as this side knows it.
bool IsReady(UiDriver& ui, std::string_view name) {
    bool ready = false;
    ui.OnGameThread([&] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        if (manager == nullptr) return;
        for (const SessionClient& client : manager->GameSetup().Clients)
            if (client.Name == name && client.State == ClientState::Ready) ready = true;
    });
    return ready;
}

bool WaitUntilReady(UiDriver& ui, std::string_view name, int32_t frames = 1500) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        if (IsReady(ui, name)) return true;
        ui.Frames(1);
    }
    ADD_FAILURE() << name << " never became ready";
    return false;
}

// The player's colour, as this side's game setup holds it.
std::optional<uint32_t> ColourOf(UiDriver& ui, std::string_view name) {
    std::optional<uint32_t> colour;
    ui.OnGameThread([&] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        if (manager == nullptr) return;
        for (const SessionClient& client : manager->GameSetup().Clients)
            if (client.Name == name) colour = static_cast<uint32_t>(client.AssignedValue);
    });
    return colour;
}

bool WaitForColour(UiDriver& ui, std::string_view name, uint32_t colour, int32_t frames = 1500) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        if (ColourOf(ui, name) == colour) return true;
        ui.Frames(1);
    }
    ui.SaveFrame("colour");
    return false;
}

// The player's own row's colour button, and the fifth preset picked from
// what it opens: the presets' list, or the chooser (over a shown world),
// which takes its colour when it closes.
void PickColour(UiDriver& ui, std::string_view name) {
    const std::optional<std::size_t> row = RowOf(ui, name);
    ASSERT_TRUE(row) << name;
    const Widget* button = SlotRows(ui)[*row].Find("COLOR");
    ASSERT_NE(button, nullptr) << name << " has a colour button";
    ClickOn(ui, *button);
    std::optional<Widget> presets, chooser;
    for (int32_t frame = 0; frame < 200 && !presets && !chooser; ++frame) {
        ui.Frames(1);
        const Widget tree = ui.Tree();
        if (const Widget* found = tree.Find("COLOURPICKER_PRESETS"); found != nullptr && found->Shown) presets = *found;
        if (const Widget* found = tree.Find("COLOURPICKER_CHOOSER"); found != nullptr && found->Shown) chooser = *found;
    }
    ASSERT_TRUE(presets || chooser) << "the colour button opens a list or the chooser";
    if (presets) {
        const Widget* swatch = presets->Find("SWATCH_4");
        ASSERT_NE(swatch, nullptr);
        ASSERT_NE(swatch->Find("BUTTON"), nullptr);
        ClickOn(ui, *swatch->Find("BUTTON"));
    } else {
        ASSERT_TRUE(ui.Click("PALETTE_TAB_BUTTON"));
        ui.Frames(2);
        const Widget tree = ui.Tree();
        const Widget* area = tree.Find("PRESET_AREA");
        ASSERT_NE(area, nullptr);
        std::vector<const Widget*> swatches;
        for (const Widget& child : area->Children)
            if (child.Shown) swatches.push_back(&child);
        ASSERT_GT(swatches.size(), 4u);
        ClickOn(ui, *swatches[4]);
        ui.Frames(2);
        ui.SaveFrame("colour-chosen");
        // Away from the chooser, on the empty part of the slot list.
        ui.ClickAt({700, 420});
    }
    EXPECT_TRUE(WaitForColour(ui, name, PickedColour)) << "the host gave " << name << " the colour picked";
}

// On a player who is not the admin, another player's row shows that
// player's name, with no player menu over it.
void ExpectNameShownOnRowOf(UiDriver& ui, std::string_view name) {
    EXPECT_TRUE(WaitForRows(ui,
                            [name](const std::vector<Widget>& rows) {
                                return std::any_of(rows.begin(), rows.end(), [name](const Widget& row) {
                                    return ShownText(row, "NAME") == name &&
                                           !ShownText(row, "PLAYER_OPTIONS").has_value();
                                });
                            }))
        << "the row of " << name << " shows the name and no player menu";
}

// Whether a notice of the text has arrived (the host's lobby messages).
bool HasNotice(UiDriver& ui, const std::function<bool(std::string_view)>& matches) {
    bool found = false;
    ui.OnGameThread([&] {
        for (const NotificationMessage& line : NotificationLog::Messages())
            if (matches(line.Text())) found = true;
    });
    return found;
}

struct MatchView {
    int32_t Frame = 0;
    int32_t Hash = 0;
    bool Running = false;
};

MatchView ViewMatch(UiDriver& ui) {
    MatchView view;
    ui.OnGameThread([&view] {
        FrameCommandManager* manager = ApplicationCore::CurrentManager();
        SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
        if (world == nullptr || !manager->IsGameRunning() || world->FrameNumber() < 1) return;
        view = {world->FrameNumber(), world->SyncHash(), true};
    });
    return view;
}

bool WaitForMatch(UiDriver& ui, int32_t frames = 3000) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        if (ViewMatch(ui).Running) return true;
        ui.Frames(1);
    }
    ui.SaveFrame("no-match");
    return false;
}

// The hash after every tick the test gets to see, until the tick; the
// action runs once at the given tick.
Hashes PlayUntil(UiDriver& ui, int32_t lastTick, int32_t actionTick = -1, const std::function<void()>& action = {}) {
    Hashes seen;
    bool acted = false;
    for (int64_t poll = 0; poll < int64_t{40} * lastTick && ui.Running(); ++poll) {
        const MatchView view = ViewMatch(ui);
        if (!view.Running) continue;
        seen.emplace(view.Frame, view.Hash);
        if (action && !acted && view.Frame >= actionTick) {
            acted = true;
            ui.OnGameThread(action);
        }
        if (view.Frame >= lastTick) break;
    }
    return seen;
}

// The joining player gives up, as the match's give-up command does.
void GiveUp() {
    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    SimulationWorld* world = manager != nullptr ? manager->World() : nullptr;
    ASSERT_NE(world, nullptr);
    ParticipantObject* local = world->LocalParticipant();
    ASSERT_NE(local, nullptr);
    SimEntity* own = local->ParticipantEntity();
    ASSERT_NE(own, nullptr);
    world->IssueCommand(CommandRecord::CreateBasic(std::string(Common::IndexedEntryList::SurrenderCommand),
                                                   own->shared_from_this(), false));
}

std::vector<fs::path> ReplaysBelow(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".vreplay") found.push_back(it->path());
    return found;
}

// The second program: this test program, running the joining side only.
// Starts the program of args[0] with the environment, its standard output
// and error into the file; -1 when it cannot be started.
pid_t SpawnWithOutputTo(std::vector<std::string>& args, std::vector<std::string>& env, const fs::path& output) {
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

class ClientProcess {
public:
    ClientProcess(int32_t port, int32_t beaconPort, const fs::path& folder, std::string_view scenario,
                  std::string_view serverName = {}) {
        log_ = folder.string() + ".log";
        const fs::path& log = log_;
        std::vector<std::string> args = {"/proc/self/exe", std::string("--gtest_filter=") + ClientTest,
                                         "--gtest_also_run_disabled_tests"};
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
        env.push_back(std::string(PortVariable) + "=" + std::to_string(port));
        env.push_back(std::string(BeaconPortVariable) + "=" + std::to_string(beaconPort));
        env.push_back(std::string(ServerNameVariable) + "=" + std::string(serverName));
        env.push_back(std::string(TicksVariable) + "=" + std::to_string(Ticks()));
        env.push_back(std::string(ScenarioVariable) + "=" + std::string(scenario));
        env.push_back(std::string(FolderVariable) + "=" + folder.string());
        pid_ = SpawnWithOutputTo(args, env, log);
    }
    ~ClientProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        // A failed test shows where the joining side was: its log stays in
        // the test's output folder, which a build machine may not keep.
        if (::testing::Test::HasFailure()) PrintLogTail();
    }
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void PrintLogTail(std::size_t count = 40) const {
        std::ifstream in(log_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(std::move(line));
            if (lines.size() > count) lines.erase(lines.begin());
        }
        std::printf("--- the joining side's log, its last %zu lines ---\n", lines.size());
        for (const std::string& line : lines) std::printf("[joining] %s\n", line.c_str());
        std::fflush(stdout);
    }
    // The player's program dies at once, as a crash or a pulled cable.
    void Kill() {
        if (pid_ > 0 && !status_) ::kill(pid_, SIGKILL);
    }
    // The player's program stops where it is, sending nothing, its
    // connection still open: a program that hangs.
    void Freeze() {
        if (pid_ > 0 && !status_) ::kill(pid_, SIGSTOP);
    }
    // Waits while the host's program runs its frames.
    std::optional<int32_t> WaitForExit(UiDriver& ui, int32_t frames = 6000) {
        for (int32_t frame = 0; frame < frames && !Poll(); ++frame) {
            if (ui.Running())
                ui.Frames(1);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Poll();
    }
    // Its exit status once it ended, checking without waiting.
    std::optional<int32_t> Poll() {
        if (pid_ <= 0 || status_) return status_;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return status_;
    }

private:
    pid_t pid_ = -1;
    fs::path log_;
    std::optional<int32_t> status_;
};

// Plays a replay back headless; the hashes of its ticks.
Common::HeadlessMatchResult PlayBack(const fs::path& replay, const fs::path& bundle) {
    const std::vector<std::string> words = {"BotMatch=replay", "Content=" + (bundle / "sample").string(),
                                            "Replay=" + replay.string()};
    return Common::HeadlessMatchRunner(Common::HeadlessMatchArguments::Parse(words).Settings).Run();
}

// Every tick both saw has the same hash; the count compared.
int32_t CompareHashes(const Hashes& a, const Hashes& b, std::string_view what) {
    int32_t compared = 0;
    for (const auto& [tick, hash] : a)
        if (const auto other = b.find(tick); other != b.end()) {
            EXPECT_EQ(hash, other->second) << what << ", tick " << tick;
            ++compared;
        }
    return compared;
}

Hashes HashesOf(const Common::HeadlessMatchResult& result) {
    Hashes hashes;
    for (std::size_t i = 0; i < result.TickHashes.size(); ++i)
        hashes[static_cast<int32_t>(i + 1)] = result.TickHashes[i];
    return hashes;
}

// The replay records the joining player's defeat.
void ExpectDefeatRecorded(const fs::path& replay) {
    SCOPED_TRACE(replay.string());
    const std::optional<Common::ReplayBrowserEntry> entry = Common::ReplayBrowserEntry::Read(replay);
    ASSERT_TRUE(entry);
    bool found = false;
    for (std::size_t i = 0; i < entry->Game->Players().size(); ++i)
        if (entry->Game->Players()[i]->Name == ClientName) {
            found = true;
            EXPECT_EQ(entry->OutcomeOf(i), 2) << "the player who gave up lost";
        }
    EXPECT_TRUE(found) << "the replay lists " << ClientName;
}

// Where each side is, in its output: a pair that stalls on a busy machine
// shows how far it got.
void Step(std::string_view what) {
    const char* side = std::getenv(PortVariable) != nullptr ? "joining side" : "host";
    std::fprintf(stderr, "[%s] %.*s\n", side, static_cast<int>(what.size()), what.data());
}

// The host's program on a free loopback port, its server made from the
// server-creation window (with the password, when one is given), on Triad
// when the pair plays a match. Its LAN beacon answers on a free loopback
// port of its own. Both ports are held from the start until the host's
// program binds them: other pairs of programs run beside this one.
struct Host {
    LoopbackPortHold PortHold;
    LoopbackPortHold BeaconPortHold{SOCK_DGRAM};
    int32_t Port = PortHold.Port();
    int32_t BeaconPort = BeaconPortHold.Port();
    UiDriver::Options Options;
    std::unique_ptr<UiDriver> Ui;
    fs::path ClientFolder;
    // The name the server-creation window gave the game.
    std::string ServerName;
};

// The admin puts the lobby on Triad: three seats, the two players and a
// computer player.
void PutLobbyOnTriad(UiDriver& ui) {
    if (ui.Tree().Find("MAP_TITLE") && ShownWithText(ui.Tree(), "MAP_TITLE", "Triad")) return;
    ASSERT_TRUE(ui.Click("CHANGEMAP_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MAPCHOOSER_PANEL"));
    ASSERT_TRUE(ClickText(ui, "TITLE", "Triad"));
    ASSERT_TRUE(ui.Click("BUTTON_OK"));
    for (int32_t frame = 0; frame < 300 && !ShownWithText(ui.Tree(), "MAP_TITLE", "Triad"); ++frame) ui.Frames(1);
    ASSERT_TRUE(ShownWithText(ui.Tree(), "MAP_TITLE", "Triad")) << "the lobby is on Triad";
}

void StartHost(Host& host, std::string_view password = {}, bool onTriad = true,
               const std::vector<std::string>& words = {}, const std::string& package = {}) {
    ASSERT_GT(host.Port, 0);
    ASSERT_GT(host.BeaconPort, 0);
    host.Options = ForThisTest({"Hosting.Port=" + std::to_string(host.Port), std::string("Player.Name=") + HostName,
                                "Hosting.LanBeaconAddress=" + LanAddress() + ":" + std::to_string(host.BeaconPort),
                                "Hosting.AdvertiseOnline=false", PairFrameRate});
    // In a network of its own the host listens where players' hosts do: on
    // every network, the default.
    if (InOwnNetwork()) host.Options.Words.push_back("Hosting.ListenAddress=");
    host.Options.Words.insert(host.Options.Words.end(), words.begin(), words.end());
    host.Options.Package = package;
    host.ClientFolder = ClientOutputOf(host.Options.OutputFolder);
    // Replays of an earlier run must not count.
    fs::remove_all(host.ClientFolder);
    fs::remove_all(host.Options.OutputFolder / "documents");
    host.Ui = std::make_unique<UiDriver>(host.Options);
    UiDriver& ui = *host.Ui;
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL"));
    ASSERT_TRUE(ui.Click("CREATE_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_CREATESERVER_PANEL"));
    if (!password.empty()) {
        ASSERT_TRUE(ui.Click("PASSWORD"));
        ui.Type(password);
    }
    {
        const Widget tree = ui.Tree();
        const Widget* panel = tree.Find("MULTIPLAYER_CREATESERVER_PANEL");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(*panel, "LISTEN_PORT"), std::to_string(host.Port)) << "the port the settings name";
        host.ServerName = TextOf(*panel, "SERVER_NAME");
        const Widget* create = panel->Find("CREATE_BUTTON");
        ASSERT_NE(create, nullptr);
        ClickOn(ui, *create);
    }
    ASSERT_TRUE(ui.WaitForWidget("START_GAME_BUTTON", 600)) << "the server's lobby opens";
    // The server and its beacon hold their ports now.
    host.PortHold.Release();
    host.BeaconPortHold.Release();
    ASSERT_TRUE(WaitForRowOf(ui, HostName));
    Step("the host's lobby is open");
    if (!onTriad) return;
    PutLobbyOnTriad(ui);
    if (::testing::Test::HasFatalFailure()) return;
    Step("the host's lobby is open on Triad");
}

// Both ready: the host starts the match once its admin is ready too, or
// the admin presses Start.
void StartMatch(UiDriver& ui) {
    ASSERT_TRUE(WaitUntilReady(ui, ClientName, 3000));
    ui.SaveFrame("lobby-before-start");
    SetReady(ui, HostName);
    for (int32_t frame = 0; frame < 600 && !ViewMatch(ui).Running; ++frame) {
        const Widget tree = ui.Tree();
        const Widget* start = tree.Find("START_GAME_BUTTON");
        if (frame > 100 && start != nullptr && start->Shown && !start->Disabled) {
            ClickOn(ui, *start);
            break;
        }
        ui.Frames(1);
    }
    ASSERT_TRUE(WaitForMatch(ui)) << "the match runs on the host's side";
    Step("the match runs");
}

TEST(NetworkMatchUiTest, TwoProgramsPlayOneMatchJoinedByAddress) {
    if (std::getenv(EnableVariable) == nullptr)
        GTEST_SKIP() << "runs under the net test, which sets " << EnableVariable;
    const int32_t ticks = Ticks();
    Host host;
    StartHost(host);
    if (HasFatalFailure()) return;
    UiDriver& ui = *host.Ui;
    ClientProcess client(host.Port, host.BeaconPort, host.ClientFolder, "match");
    ASSERT_TRUE(client.Started());

    ASSERT_TRUE(WaitForRowOf(ui, ClientName, 3000)) << "the joining player shows in the host's slot list";
    Step("the joining player is in the slot list");
    // The joining side answers the line once it has seen it; on a busy
    // machine its lobby may still be opening when the line first arrives, so
    // the line is said again until the answer comes.
    for (int32_t attempt = 0; attempt < 3 && !HasChatLine(ui, ClientName, ClientLine); ++attempt) {
        SayInChat(ui, HostLine);
        for (int32_t frame = 0; frame < 1000 && ui.Running() && !HasChatLine(ui, ClientName, ClientLine); ++frame)
            ui.Frames(1);
    }
    ASSERT_TRUE(WaitForChatLine(ui, ClientName, ClientLine, 100));
    Step("the joining player's chat line arrived");
    // The joining player's colour is taken before a computer is seated: the
    // computer's colour is drawn at random, and one too near the colour
    // asked for would have the host refuse it.
    EXPECT_TRUE(WaitForColour(ui, ClientName, PickedColour, 3000)) << "the host sees the joining player's colour";
    // A computer player in the free seat.
    {
        const std::vector<Widget> rows = SlotRows(ui);
        std::optional<std::size_t> free;
        for (std::size_t i = 0; i < rows.size() && !free; ++i)
            if (!ShownText(rows[i], "FACTIONNAME").has_value()) free = i;
        ASSERT_TRUE(free) << "the map has a free seat";
        SeatBot(ui, *free);
    }
    StartMatch(ui);
    if (HasFatalFailure()) return;

    const Hashes seen = PlayUntil(ui, ticks);
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.rbegin()->first, ticks);
    WriteHashes(host.Options.OutputFolder / "hashes.txt", seen);
    // The joining player gave up halfway, and the host was told.
    EXPECT_TRUE(HasNotice(ui, [](std::string_view text) { return text == ClientDefeatedNotice; }))
        << "the surrender is announced to the other player";

    // The joining side ends its program after the same tick.
    const std::optional<int32_t> clientStatus = client.WaitForExit(ui);
    ASSERT_TRUE(clientStatus) << "the joining side's program ended";
    EXPECT_EQ(*clientStatus, 0) << "the joining side passed (see joining-side.log)";
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);

    const Hashes clientSeen = ReadHashes(host.ClientFolder / "hashes.txt");
    ASSERT_FALSE(clientSeen.empty()) << "the joining side saw its ticks";
    EXPECT_GT(CompareHashes(seen, clientSeen, "the two programs"), 0);

    const std::vector<fs::path> hostReplays = ReplaysBelow(host.Options.OutputFolder / "documents");
    const std::vector<fs::path> clientReplays = ReplaysBelow(host.ClientFolder / "documents");
    ASSERT_EQ(hostReplays.size(), 1u);
    ASSERT_EQ(clientReplays.size(), 1u);
    const Common::HeadlessMatchResult hostPlayback =
        PlayBack(hostReplays.front(), host.Options.OutputFolder / "bundle");
    const Common::HeadlessMatchResult clientPlayback = PlayBack(clientReplays.front(), host.ClientFolder / "bundle");
    ASSERT_TRUE(hostPlayback.Succeeded());
    ASSERT_TRUE(clientPlayback.Succeeded());
    ASSERT_GE(hostPlayback.Ticks, ticks);
    ASSERT_GE(clientPlayback.Ticks, ticks);
    // What each program saw live, its replay computes again; and the two
    // replays agree on every tick they share, up to the joining player's
    // last, so the two programs computed the same world tick by tick.
    const Hashes hostTicks = HashesOf(hostPlayback), clientTicks = HashesOf(clientPlayback);
    EXPECT_EQ(CompareHashes(seen, hostTicks, "the host's program and its replay"), static_cast<int32_t>(seen.size()));
    EXPECT_EQ(CompareHashes(clientSeen, clientTicks, "the joining program and its replay"),
              static_cast<int32_t>(clientSeen.size()));
    EXPECT_GE(CompareHashes(hostTicks, clientTicks, "the two replays"), ticks);
    EXPECT_EQ(hostTicks.at(clientPlayback.Ticks), clientPlayback.FinalHash)
        << "both replays reach the same hash at the joining player's last tick";
    ExpectDefeatRecorded(hostReplays.front());
    ExpectDefeatRecorded(clientReplays.front());
}

// Where the host listens, as its server says.
std::vector<std::string> HostListensOn(UiDriver& ui) {
    std::vector<std::string> addresses;
    ui.OnGameThread([&addresses] {
        if (const Server* server = ApplicationCore::HostedServer(); server != nullptr)
            for (const IpEndPoint& endPoint : server->ListenEndPoints())
                addresses.push_back(endPoint.Address().ToString());
    });
    return addresses;
}

// The joining player's address, as the host's game setup holds it.
std::optional<std::string> AddressOf(UiDriver& ui, std::string_view name) {
    std::optional<std::string> address;
    ui.OnGameThread([&] {
        if (FrameCommandManager* manager = ApplicationCore::CurrentManager(); manager != nullptr)
            for (const SessionClient& client : manager->GameSetup().Clients)
                if (client.Name == name) address = client.Address;
    });
    return address;
}

// The joining player finds the host's game in the server list, which the
// host's LAN beacon answered, and joins from there; it picks a colour, which
// the host sees, and both chat.
void MeetThroughTheLanList() {
    Host host;
    StartHost(host, {}, false);
    if (::testing::Test::HasFatalFailure()) return;
    UiDriver& ui = *host.Ui;
    ClientProcess client(host.Port, host.BeaconPort, host.ClientFolder, "lan-join", host.ServerName);
    ASSERT_TRUE(client.Started());
    // Each wait ends early when the joining side's program ended (see
    // joining-side.log).
    const auto waitFor = [&](const std::function<bool()>& holds, int32_t frames) {
        for (int32_t frame = 0; frame < frames && ui.Running() && !client.Poll(); ++frame) {
            if (holds()) return true;
            ui.Frames(1);
        }
        return holds();
    };
    if (InOwnNetwork()) {
        const std::vector<std::string> listening = HostListensOn(ui);
        EXPECT_NE(std::find(listening.begin(), listening.end(), "0.0.0.0"), listening.end())
            << "the host listens on every network";
    }
    ASSERT_TRUE(waitFor([&] { return RowOf(ui, ClientName).has_value(); }, 4000))
        << "the player from the LAN list shows in the slot list";
    Step("the joining player is in the slot list");
    if (InOwnNetwork()) {
        EXPECT_EQ(AddressOf(ui, ClientName), LanAddress()) << "the player joined over the test network's address";
    }
    EXPECT_TRUE(waitFor([&] { return ColourOf(ui, ClientName) == PickedColour; }, 3000))
        << "the host sees the joining player's colour";
    ASSERT_TRUE(waitFor([&] { return HasChatLine(ui, ClientName, ClientLine); }, 3000));
    ui.SaveFrame("lan-lobby");
    SayInChat(ui, HostLine);
    const std::optional<int32_t> status = client.WaitForExit(ui);
    ASSERT_TRUE(status) << "the joining side's program ended";
    EXPECT_EQ(*status, 0) << "the joining side passed (see joining-side.log)";
}

TEST(NetworkMatchUiTest, TwoProgramsMeetThroughTheLanList) {
    if (std::getenv(EnableVariable) == nullptr)
        GTEST_SKIP() << "runs under the net test, which sets " << EnableVariable;
    MeetThroughTheLanList();
}

// The same in a network namespace of the test's own, on the address of its
// interface: the host listens beyond loopback, where its beacon sends players.
TEST(NetworkMatchUiTest, TwoProgramsMeetThroughTheLanListOfTheirOwnNetwork) {
    if (std::getenv(EnableVariable) == nullptr || !InOwnNetwork())
        GTEST_SKIP() << "runs under in-own-network.sh, which sets " << LanAddressVariable;
    MeetThroughTheLanList();
}

// What a joining player meets when things go wrong, one pair of programs a
// row. The joining side checks its own windows and texts (below); the host
// side checks that it goes on where it should.
struct FailureCase {
    std::string Name;
    std::string Password;
    bool PlaysMatch = false;
    // The host refuses the join: the player never gets a row.
    bool Refused = false;
    std::vector<std::string> HostWords;
    // The content the host plays (a package of content/), the sample when empty.
    std::string HostPackage;
};

class NetworkFailureUiTest : public ::testing::TestWithParam<FailureCase> {};

// A computer player in every free seat.
void FillFreeSeats(UiDriver& ui) {
    for (std::size_t row = 0; row < SlotRows(ui).size() && !::testing::Test::HasFatalFailure(); ++row) SeatBot(ui, row);
}

// The host's notices on a player that stopped answering: the warning, a
// countdown and the drop, in the order they came. The countdown's seconds,
// when one came.
struct TimeoutNotices {
    bool Warned = false;
    std::optional<int32_t> Countdown;
    bool TimedOut = false;
    bool InOrder = true;
};

// How many notices the host has shown so far.
std::size_t NoticeCount(UiDriver& ui) {
    std::size_t count = 0;
    ui.OnGameThread([&count] { count = NotificationLog::Messages().size(); });
    return count;
}

// The notices from the given one on: a warning the host gave while the
// joining side was busy starting the match is no warning of its silence.
TimeoutNotices ReadTimeoutNotices(UiDriver& ui, std::size_t from) {
    const std::string warning = fmt::format("{} has connection problems.", ClientName);
    const std::string countdown = fmt::format("{} will be dropped in ", ClientName);
    const std::string timedOut = fmt::format("{} timed out.", ClientName);
    TimeoutNotices notices;
    ui.OnGameThread([&] {
        const std::deque<NotificationMessage>& messages = NotificationLog::Messages();
        // A log shorter than before was reset (a new match): all of it is new.
        for (std::size_t i = messages.size() < from ? 0 : from; i < messages.size(); ++i) {
            const std::string& text = messages[i].Text();
            if (text == warning) {
                notices.Warned = true;
            } else if (text.starts_with(countdown) && !notices.Countdown) {
                notices.Countdown = std::atoi(text.c_str() + countdown.size());
                notices.InOrder = notices.InOrder && notices.Warned;
            } else if (text == timedOut) {
                notices.TimedOut = true;
                notices.InOrder = notices.InOrder && notices.Countdown.has_value();
            }
        }
    });
    return notices;
}

// What the host's own thread sees of each connection and of its timeout
// checks: what a failed wait for the drop tells apart (a connection still
// answering, one that went another way, checks that stopped coming). A host
// thread that does not take the question in 30 s is stuck, which says as
// much.
std::string HostViewOfConnections(UiDriver& ui) {
    struct View {
        std::mutex Lock;
        std::condition_variable Done;
        std::optional<std::string> Text;
    };
    auto view = std::make_shared<View>();
    bool asked = false;
    ui.OnGameThread([&] {
        Server* server = ApplicationCore::HostedServer();
        if (server == nullptr) return;
        asked = true;
        server->PostAction([view](Server& host) {
            const int64_t now = host.Clock().NowMilliseconds();
            std::string text = fmt::format("host state {}\n", host.State());
            for (const std::shared_ptr<ServerConnection>& connection : host.Connections()) {
                const SessionClient* client = host.ClientOf(connection.get());
                text += fmt::format("connection {} ({}): validated {}, silent {} ms, warned {}, closing {}\n",
                                    connection->Id, client != nullptr ? client->Name.value_or("") : "no client",
                                    connection->Validated, connection->TimeSinceLastResponse(),
                                    connection->NoResponseNoticeShown.load(), connection->IsClosing());
            }
            for (const Common::ClientTimeoutMonitor* monitor : host.Extensions().All<Common::ClientTimeoutMonitor>())
                text += fmt::format("timeout checks: the last {} ms ago, the last countdown {} ms ago\n",
                                    now - monitor->LastCheckTime, now - monitor->LastCountdownTime);
            std::lock_guard lock(view->Lock);
            view->Text = std::move(text);
            view->Done.notify_all();
        });
    });
    if (!asked) return "no hosted server\n";
    std::unique_lock lock(view->Lock);
    if (!view->Done.wait_for(lock, std::chrono::seconds(30), [&view] { return view->Text.has_value(); }))
        return "the host thread took no question in 30 s\n";
    return *view->Text;
}

// Every notice the host has shown, one a line: what a failed wait saw
// instead of what it waited for.
std::string NoticeTexts(UiDriver& ui) {
    std::string texts;
    ui.OnGameThread([&texts] {
        for (const NotificationMessage& line : NotificationLog::Messages()) texts += line.Text() + "\n";
    });
    return texts;
}

// Whether the host's setup marks the joining player as dropped.
bool HostDroppedClient(UiDriver& ui) {
    bool dropped = false;
    ui.OnGameThread([&dropped] {
        if (FrameCommandManager* manager = ApplicationCore::CurrentManager(); manager != nullptr)
            for (const SessionClient& each : manager->GameSetup().Clients)
                if (each.Name == ClientName && each.State == ClientState::Dropped) dropped = true;
    });
    return dropped;
}

TEST_P(NetworkFailureUiTest, EndsInItsWindowWithItsText) {
    if (std::getenv(EnableVariable) == nullptr)
        GTEST_SKIP() << "runs under the net tests, which set " << EnableVariable;
    const FailureCase& row = GetParam();
    Host host;
    StartHost(host, row.Password, row.PlaysMatch, row.HostWords, row.HostPackage);
    if (HasFatalFailure()) return;
    UiDriver& ui = *host.Ui;
    if (row.Name == "full-server") {
        FillFreeSeats(ui);
        if (HasFatalFailure()) return;
    }
    ClientProcess client(host.Port, host.BeaconPort, host.ClientFolder, row.Name);
    ASSERT_TRUE(client.Started());
    if (row.Refused) {
        const std::optional<int32_t> status = client.WaitForExit(ui);
        ASSERT_TRUE(status) << "the joining side's program ended";
        EXPECT_EQ(*status, 0) << "the joining side passed (see joining-side.log)";
        EXPECT_FALSE(RowOf(ui, ClientName)) << "the refused player has no row";
        return;
    }
    ASSERT_TRUE(WaitForRowOf(ui, ClientName, 3000)) << "the joining player gets in";
    Step("the joining player is in the slot list");

    if (row.Name == "host-leaves-lobby") {
        // Once the joining side says it sees its lobby: a host that left
        // before could close it before that side ever looked.
        ASSERT_TRUE(WaitForChatLine(ui, ClientName, ClientLine, 3000));
        ASSERT_TRUE(ui.Click("DISCONNECT_BUTTON"));
        EXPECT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL", 600)) << "the host is back in the menu";
    } else if (row.Name == "wrong-password" || row.Name == "other-content") {
        // The joining side waits in the lobby until the host goes.
        ASSERT_TRUE(ui.Click("DISCONNECT_BUTTON"));
        EXPECT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL", 600)) << "the host is back in the menu";
    } else if (row.Name == "host-quits-match") {
        StartMatch(ui);
        if (HasFatalFailure()) return;
        const Hashes seen = PlayUntil(ui, ShortTicks);
        ASSERT_FALSE(seen.empty());
        ui.CloseWindow();
        EXPECT_EQ(ui.WaitForExit(), 0);
    } else if (row.Name == "client-drops-match") {
        StartMatch(ui);
        if (HasFatalFailure()) return;
        const Hashes before = PlayUntil(ui, ShortTicks);
        ASSERT_FALSE(before.empty());
        client.Kill();
        // The host and its world go on without the player.
        const Hashes after = PlayUntil(ui, before.rbegin()->first + ShortTicks);
        ASSERT_FALSE(after.empty());
        EXPECT_GE(after.rbegin()->first, before.rbegin()->first + ShortTicks) << "the match goes on";
        for (int32_t frame = 0; frame < 600 && !HostDroppedClient(ui); ++frame) ui.Frames(1);
        EXPECT_TRUE(HostDroppedClient(ui)) << "the host's setup marks the player as dropped";
        EXPECT_EQ(client.Poll(), 128) << "the joining side was killed";
        ui.CloseWindow();
        EXPECT_EQ(ui.WaitForExit(), 0);
        return;
    } else if (row.Name == "stops-sending") {
        StartMatch(ui);
        if (HasFatalFailure()) return;
        const Hashes before = PlayUntil(ui, ShortTicks);
        ASSERT_FALSE(before.empty());
        const std::size_t noticesBefore = NoticeCount(ui);
        client.Freeze();
        Step("the joining side stopped");
        // The host warns after 10 s of silence, counts down from 20 s on and
        // drops the player after 60 s; its checks come every 5 s. A loaded
        // machine stretches the host's ticks: the ceiling is generous.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        TimeoutNotices notices;
        while (!notices.TimedOut && ui.Running() && std::chrono::steady_clock::now() < end) {
            ui.Frames(5);
            notices = ReadTimeoutNotices(ui, noticesBefore);
            if (notices.Countdown && !notices.TimedOut) ui.SaveFrame("timeout-countdown");
        }
        const std::string seenNotices = NoticeTexts(ui) +
                                        fmt::format("(the first {} before the joining side stopped)\n", noticesBefore) +
                                        (notices.TimedOut ? std::string() : HostViewOfConnections(ui));
        EXPECT_TRUE(notices.Warned) << "the host warns of the connection problem; it said:\n" << seenNotices;
        ASSERT_TRUE(notices.Countdown) << "the host counts down; it said:\n" << seenNotices;
        EXPECT_GE(*notices.Countdown, 0);
        EXPECT_LT(*notices.Countdown, 40);
        ASSERT_TRUE(notices.TimedOut) << "the host drops the silent player; it said:\n" << seenNotices;
        EXPECT_TRUE(notices.InOrder) << "warning, countdown, drop";
        Step("the host dropped the silent player");
        // The host and its world go on without the player.
        const Hashes after = PlayUntil(ui, before.rbegin()->first + ShortTicks);
        ASSERT_FALSE(after.empty());
        EXPECT_GE(after.rbegin()->first, before.rbegin()->first + ShortTicks) << "the match goes on";
        for (int32_t frame = 0; frame < 600 && !HostDroppedClient(ui); ++frame) ui.Frames(1);
        EXPECT_TRUE(HostDroppedClient(ui)) << "the host's setup marks the player as dropped";
        client.Kill();
        ui.CloseWindow();
        EXPECT_EQ(ui.WaitForExit(), 0);
        return;
    }
    const std::optional<int32_t> status = client.WaitForExit(ui);
    ASSERT_TRUE(status) << "the joining side's program ended";
    EXPECT_EQ(*status, 0) << "the joining side passed (see joining-side.log)";
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkFailureUiTest,
                         ::testing::Values(FailureCase{"wrong-password", Password, false, false, {}, {}},
                                           FailureCase{
                                               "full-server", {}, false, true, {"Hosting.AllowSpectators=false"}, {}},
                                           FailureCase{"other-version", {}, false, true, {}, {}},
                                           FailureCase{"host-leaves-lobby", {}, false, false, {}, {}},
                                           FailureCase{"host-quits-match", {}, true, false, {}, {}},
                                           FailureCase{"client-drops-match", {}, true, false, {}, {}},
                                           FailureCase{"stops-sending", {}, true, false, {}, {}},
                                           FailureCase{"other-content", {}, false, false, {}, "outpost"}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The joining side's connection-failed window, shown.
bool WaitForFailureWindow(UiDriver& ui, int32_t frames) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        const Widget tree = ui.Tree();
        if (const Widget* window = tree.Find("CONNECTIONFAILED_PANEL"); window != nullptr && window->Shown) return true;
        ui.Frames(1);
    }
    ui.SaveFrame("no-failure-window");
    return false;
}

std::string FailureText(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const Widget* window = tree.Find("CONNECTIONFAILED_PANEL");
    return window != nullptr ? TextOf(*window, "CONNECTING_DESC") : std::string();
}

bool WaitForFailureText(UiDriver& ui, std::string_view text, int32_t frames = 600) {
    for (int32_t frame = 0; frame < frames && ui.Running(); ++frame) {
        if (FailureText(ui) == text) return true;
        ui.Frames(1);
    }
    ui.SaveFrame("failure-text");
    return false;
}

// The password row of the failure window: its prompt and its field shown.
void ExpectPasswordRow(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const Widget* window = tree.Find("CONNECTIONFAILED_PANEL");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(*window, "PASSWORD_PROMPT"), "The server asks for a password.");
    const Widget* field = window->Find("PASSWORD");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->Shown) << "the window asks for the password";
}

// Types a password into the failure window's field and tries again.
void RetryWith(UiDriver& ui, std::string_view password) {
    ASSERT_TRUE(ui.Click("PASSWORD"));
    for (const char each [[maybe_unused]] : TextOf(ui.Tree(), "PASSWORD")) ui.Key(SDLK_BACKSPACE);
    ui.Type(password);
    ASSERT_TRUE(ui.Click("RETRY_BUTTON"));
}

// The replay browser lists the cut match like any other: its map, its
// length up to the cut and both players.
void ExpectCutReplayListed(UiDriver& ui) {
    ASSERT_TRUE(ui.Click("REPLAYS_BUTTON"));
    ASSERT_TRUE(ui.WaitForWidget("REPLAYBROWSER_PANEL"));
    ASSERT_TRUE(ui.WaitForWidget("DURATION"));
    ui.SaveFrame("cut-replay");
    const Widget tree = ui.Tree();
    const Widget& window = *tree.Find("REPLAYBROWSER_PANEL");
    std::size_t rows = 0;
    if (const Widget* list = window.Find("REPLAY_LIST"))
        for (const Widget& row : list->Children) rows += row.Shown && row.Find("TITLE") != nullptr ? 1 : 0;
    EXPECT_EQ(rows, 1u) << "the cut replay is listed";
    EXPECT_EQ(TextOf(window, "MAP_TITLE"), "Triad");
    EXPECT_TRUE(TextOf(window, "DURATION").starts_with("Length: ")) << TextOf(window, "DURATION");
    std::vector<std::string> names;
    if (const Widget* list = window.Find("PLAYER_LIST"))
        for (const Widget& row : list->Children)
            if (const Widget* name = row.Find("NAME"); name != nullptr && name->Shown && name->Text)
                names.push_back(*name->Text);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{HostName, ClientName}));
    ui.Key(SDLK_ESCAPE);
    EXPECT_TRUE(ui.WaitForWidget("MAIN_MENU").has_value());
}

// The host's port, as the host's test gave it to this side.
std::string_view PortOfHost() {
    const char* port = std::getenv(PortVariable);
    return port != nullptr ? port : "";
}

// The stall reports this program's watchdog wrote.
int32_t StallReportCount() {
    const std::string root = WatchdogReport::ReportsRoot();
    std::error_code error;
    if (root.empty() || !fs::exists(root, error)) return 0;
    int32_t count = 0;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) ++count;
    return count;
}

// In the host's lobby until the host, having seen the player's row, leaves:
// a player who left at once could be gone before a busy host drew the row.
void StayUntilTheHostLeaves(UiDriver& ui) {
    ASSERT_TRUE(ui.WaitByClock([&ui] { return !FailureText(ui).empty(); }, std::chrono::seconds(300)))
        << "the host's leaving ends the join";
    EXPECT_EQ(FailureText(ui), "The connection to the host ended");
}

// The joining side of the failure pairs, after its launch joined the host
// (or was refused).
void PlayFailureSide(UiDriver& ui, const UiDriver::Options& options, std::string_view scenario) {
    if (scenario == "wrong-password") {
        // No password: the host asks for one, and the window asks for it.
        ASSERT_TRUE(WaitForFailureWindow(ui, 1500));
        EXPECT_EQ(FailureText(ui), "This game needs a password");
        ExpectPasswordRow(ui);
        // A wrong one: refused with that text.
        RetryWith(ui, "sea");
        ASSERT_TRUE(WaitForFailureText(ui, "The password is wrong")) << FailureText(ui);
        ui.SaveFrame("wrong-password");
        ExpectPasswordRow(ui);
        // The right one: in.
        RetryWith(ui, Password);
        ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 1500)) << "the right password opens the lobby";
        ASSERT_TRUE(WaitForRowOf(ui, ClientName));
        StayUntilTheHostLeaves(ui);
        return;
    }
    if (scenario == "full-server" || scenario == "other-version") {
        // Refused, with the reason.
        ASSERT_TRUE(WaitForFailureWindow(ui, 1500));
        ui.SaveFrame(scenario);
        EXPECT_EQ(FailureText(ui), scenario == "full-server" ? FullServerText : OtherVersionText);
        ASSERT_TRUE(ui.Click("ABORT_BUTTON"));
        EXPECT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL", 600).has_value()) << "back in the menu";
        return;
    }
    if (scenario == "other-content") {
        // The host plays content this program has but does not run: the
        // join offers to switch to it, and the switch joins the host there.
        std::optional<Widget> window = ui.WaitForWidget("CONNECTION_SWITCHMOD_PANEL", 1500);
        ASSERT_TRUE(window) << "the join offers the host's content";
        ui.SaveFrame("content-switch");
        EXPECT_EQ(TextOf(*window, "MOD_TITLE"), "Veltor outpost");
        const Widget* change = window->Find("SWITCH_BUTTON");
        ASSERT_TRUE(change != nullptr && change->Shown);
        ui.ClickAsEvents({change->Bounds.X + change->Bounds.Width / 2, change->Bounds.Y + change->Bounds.Height / 2});
        ASSERT_TRUE(ui.WaitByClock(
            [&ui] {
                const Widget* field = ui.Tree().Find("CHAT_TEXTFIELD");
                return field != nullptr && field->Shown;
            },
            std::chrono::seconds(120)))
            << "the lobby of the host's game opens";
        std::string running;
        ui.OnGameThread([&running] {
            if (ContentContext* content = ApplicationCore::Content()) running = content->PackageId();
        });
        EXPECT_EQ(running, "outpost") << "this program plays the host's content now";
        ASSERT_TRUE(WaitForRowOf(ui, ClientName));
        Step("in the host's lobby, on its content");
        StayUntilTheHostLeaves(ui);
        return;
    }
    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 1500)) << "the joined lobby opens";
    ASSERT_TRUE(WaitForRowOf(ui, ClientName));
    Step("in the host's lobby");
    if (scenario == "host-leaves-lobby") {
        SayInChat(ui, ClientLine);
        ASSERT_TRUE(WaitForFailureWindow(ui, 3000)) << "the host's leaving ends the join";
        ui.SaveFrame("host-left");
        EXPECT_EQ(FailureText(ui), "The connection to the host ended");
        ASSERT_TRUE(ui.Click("ABORT_BUTTON"));
        EXPECT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL", 600).has_value()) << "back in the menu";
        return;
    }
    SetReady(ui, ClientName);
    ASSERT_TRUE(WaitForMatch(ui, 6000)) << "the match runs on the joining side";
    Step("the match runs");
    if (scenario == "client-drops-match" || scenario == "stops-sending") {
        // Plays on until the host's test stops or kills this program.
        PlayUntil(ui, 100 * ShortTicks);
        ADD_FAILURE() << "the host's test did not end this program";
        return;
    }
    // The host goes after its ticks; this side is told, and keeps what it
    // recorded up to the last frame it played.
    Hashes seen;
    for (int32_t frame = 0; frame < 6000 && ui.Running() && FailureText(ui).empty(); ++frame) {
        if (const MatchView view = ViewMatch(ui); view.Running) seen.emplace(view.Frame, view.Hash);
        ui.Frames(1);
    }
    ASSERT_TRUE(WaitForFailureWindow(ui, 600)) << "the host's quitting ends the match here";
    ui.SaveFrame("host-quit");
    {
        // The window tells what happened; it is no failed join.
        const Widget tree = ui.Tree();
        const Widget& window = *tree.Find("CONNECTIONFAILED_PANEL");
        EXPECT_EQ(TextOf(window, "CONNECTING_DESC"), "The host has left the game.");
        EXPECT_EQ(TextOf(window, "CONNECTING_TITLE"), "Disconnected from 127.0.0.1:" + std::string(PortOfHost()));
        const Widget* prompt = window.Find("PASSWORD_PROMPT");
        EXPECT_TRUE(prompt == nullptr || !prompt->Shown) << "nothing about passwords";
        for (const char* hidden : {"ABORT_BUTTON", "RETRY_BUTTON"}) {
            const Widget* button = window.Find(hidden);
            EXPECT_TRUE(button == nullptr || !button->Shown) << hidden << " is not offered";
        }
    }
    ASSERT_FALSE(seen.empty());
    // The player reads the window for longer than the watchdog's limit: a
    // game whose host left is no stalled loop.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
         std::chrono::steady_clock::now() < until && ui.Running();)
        ui.Frames(5);
    EXPECT_EQ(StallReportCount(), 0) << "no stall report while the window shows";
    ASSERT_TRUE(ui.Click("QUIT_BUTTON"));
    // Quit leaves the match for the main menu; the server list the match was
    // joined from does not open over it.
    EXPECT_TRUE(ui.WaitForWidget("MAIN_MENU", 600).has_value()) << "back in the menu";
    ui.Frames(100);
    {
        const Widget tree = ui.Tree();
        const Widget* list = tree.Find("MULTIPLAYER_PANEL");
        EXPECT_TRUE(list == nullptr || !list->Shown) << "the server list is not what Quit shows";
    }
    ui.SaveFrame("host-quit-menu");
    ExpectCutReplayListed(ui);
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
    const std::vector<fs::path> replays = ReplaysBelow(options.OutputFolder / "documents");
    ASSERT_EQ(replays.size(), 1u) << "the replay is kept";
    const Common::HeadlessMatchResult playback = PlayBack(replays.front(), options.OutputFolder / "bundle");
    EXPECT_TRUE(playback.Succeeded());
    EXPECT_GE(playback.Ticks, seen.rbegin()->first) << "up to the last frame this side played";
    EXPECT_EQ(CompareHashes(seen, HashesOf(playback), "the joining program and its replay"),
              static_cast<int32_t>(seen.size()));
}

// The server list's LAN search, asking the host's beacon only, finds the
// host's game; the player picks it and joins.
void JoinFromTheLanList(UiDriver& ui, std::string_view port, std::string_view header = "Veltor sample (1)") {
    ASSERT_TRUE(ui.WaitForWidget("MAIN_MENU", 150));
    ASSERT_TRUE(ui.Click("MULTIPLAYER_BUTTON", 150));
    ASSERT_TRUE(ui.WaitForWidget("MULTIPLAYER_PANEL"));
    // The search probes every 2 s.
    const char* name = std::getenv(ServerNameVariable);
    ASSERT_TRUE(name != nullptr && *name != '\0') << "the host names its game";
    ASSERT_TRUE(ClickText(ui, "SERVER_TEMPLATE", name, 1500)) << "the LAN list shows the host's game";
    const std::string picked = LanAddress() + ":" + std::string(port);
    for (int32_t frame = 0; frame < 100 && TextOf(ui.Tree(), "SELECTED_IP") != picked; ++frame) ui.Frames(1);
    EXPECT_EQ(TextOf(ui.Tree(), "SELECTED_IP"), picked) << "the host's game is picked";
    ui.SaveFrame("lan-list");
    EXPECT_NE(ShownWithText(ui.Tree(), "HEADER_TEMPLATE", header), nullptr)
        << "the game is listed under the title of its content";
    // The details name the game's map once they show the picked game.
    std::string map;
    for (int32_t frame = 0; frame < 200 && (map.empty() || map == "Unknown map"); ++frame) {
        map = TextOf(ui.Tree(), "SELECTED_MAP");
        ui.Frames(1);
    }
    EXPECT_FALSE(map.empty() || map == "Unknown map") << "the list names the game's map: " << map;
    // The details move the Join button below the game's players when a
    // newer answer lists some: a click that came as it moved missed it, and
    // the player clicks again where it is now.
    const auto joinShown = [&ui] {
        const Widget tree = ui.Tree();
        const Widget* join = tree.Find("JOIN_BUTTON");
        const Widget* connecting = tree.Find("CONNECTING_PANEL");
        return join != nullptr && join->Shown && (connecting == nullptr || !connecting->Shown);
    };
    for (int32_t attempt = 0; attempt < 5 && joinShown(); ++attempt) {
        ASSERT_TRUE(ui.Click("JOIN_BUTTON"));
        for (int32_t frame = 0; frame < 100 && joinShown(); ++frame) ui.Frames(1);
    }
}

// The host plays the outpost; the joining player runs the sample with the
// outpost installed, finds the game in the LAN list under the outpost's
// title, joins it through the content switch and plays.
TEST(NetworkMatchUiTest, TheLanListJoinsAGameOfOtherInstalledContentThroughTheSwitch) {
    if (std::getenv(EnableVariable) == nullptr)
        GTEST_SKIP() << "runs under the net test, which sets " << EnableVariable;
    Host host;
    StartHost(host, {}, false, {}, "outpost");
    if (HasFatalFailure()) return;
    UiDriver& ui = *host.Ui;
    ClientProcess client(host.Port, host.BeaconPort, host.ClientFolder, "lan-switch", host.ServerName);
    ASSERT_TRUE(client.Started());
    ASSERT_TRUE(WaitForRowOf(ui, ClientName, 6000)) << "the joining player arrives on the host's content";
    Step("the joining player is in the slot list");
    StartMatch(ui);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(PlayUntil(ui, ShortTicks).empty());
    const std::optional<int32_t> status = client.WaitForExit(ui);
    ASSERT_TRUE(status) << "the joining side's program ended";
    EXPECT_EQ(*status, 0) << "the joining side passed (see joining-side.log)";
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program as a dedicated host: no window, no local player, no display
// (the variables that name one are left out of its environment). Its
// console goes to a file the test reads.
class DedicatedHostProcess {
public:
    DedicatedHostProcess(const std::vector<std::string>& words, const fs::path& console) : console_(console) {
        std::vector<std::string> args = {VELTOR_PROGRAM};
        args.insert(args.end(), words.begin(), words.end());
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view variable(*entry);
            if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
                variable.starts_with("SDL_VIDEODRIVER="))
                continue;
            env.emplace_back(variable);
        }
        pid_ = SpawnWithOutputTo(args, env, console_);
    }
    ~DedicatedHostProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (::testing::Test::HasFailure()) std::printf("--- the dedicated host's console ---\n%s\n", Console().c_str());
    }
    DedicatedHostProcess(const DedicatedHostProcess&) = delete;
    DedicatedHostProcess& operator=(const DedicatedHostProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    std::string Console() const { return ReadText(console_); }
    bool Says(std::string_view text) const { return Console().find(text) != std::string::npos; }
    // Waits for the line while the test's own program runs its frames.
    bool WaitUntilItSays(std::string_view text, UiDriver* ui, std::chrono::seconds limit = std::chrono::seconds(60)) {
        for (const auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
            if (Says(text)) return true;
            if (Poll()) return Says(text);
            if (ui != nullptr && ui->Running())
                ui->Frames(1);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return Says(text);
    }
    // SIGTERM, then its exit status.
    std::optional<int32_t> Terminate() {
        if (pid_ <= 0) return std::nullopt;
        if (!status_) ::kill(pid_, SIGTERM);
        for (int32_t step = 0; step < 600 && !Poll(); ++step)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Poll();
    }
    std::optional<int32_t> Poll() {
        if (pid_ <= 0 || status_) return status_;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return status_;
    }

private:
    fs::path console_;
    pid_t pid_ = -1;
    std::optional<int32_t> status_;
};

// Whether the player administers the lobby, as this side's game setup has it.
bool IsAdmin(UiDriver& ui, std::string_view name) {
    bool admin = false;
    ui.OnGameThread([&] {
        if (FrameCommandManager* manager = ApplicationCore::CurrentManager(); manager != nullptr)
            for (const SessionClient& client : manager->GameSetup().Clients)
                if (client.Name == name) admin = client.IsAdmin;
    });
    return admin;
}

// A community's server: the program hosts without a window or a display,
// two players find it in their LAN lists and join; the first to join
// administers the lobby, seats a computer player and starts the match. When
// both have left, the match has ended: the host's console and its replay
// record it, its lobby opens again, and SIGTERM ends it with status 0.
void PlayOnADedicatedHost() {
    LoopbackPortHold portHold;
    LoopbackPortHold beaconHold{SOCK_DGRAM};
    const int32_t port = portHold.Port(), beaconPort = beaconHold.Port();
    ASSERT_GT(port, 0);
    ASSERT_GT(beaconPort, 0);
    UiDriver::Options options =
        ForThisTest({std::string("Player.Name=") + HostName, PairFrameRate,
                     "Game.LanProbeTargets=" + LanAddress() + ":" + std::to_string(beaconPort)});
    const fs::path hostFolder = options.OutputFolder / "dedicated-host";
    const fs::path clientFolder = ClientOutputOf(options.OutputFolder);
    fs::remove_all(hostFolder);
    fs::remove_all(clientFolder);
    fs::remove_all(options.OutputFolder / "documents");
    fs::create_directories(hostFolder);
    const std::string serverName = "Night shift";
    portHold.Release();
    beaconHold.Release();
    DedicatedHostProcess host(
        {"Hosting.Dedicated=on", "Hosting.Name=" + serverName, "Hosting.Port=" + std::to_string(port),
         "Hosting.ListenAddress=" + std::string(InOwnNetwork() ? "" : "127.0.0.1"),
         "Hosting.LanBeaconAddress=" + LanAddress() + ":" + std::to_string(beaconPort), "Hosting.AdvertiseOnline=off",
         "Hosting.RecordReplays=1", "Bundle=" + (fs::path(VELTOR_SOURCE_DIR) / "content").string(),
         "Documents=" + (hostFolder / "documents").string()},
        hostFolder / "console.txt");
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(host.WaitUntilItSays("listening on", nullptr)) << "the host starts without a display";
    EXPECT_TRUE(host.Says("Dedicated host 'Night shift' of Veltor sample"));
    Step("the dedicated host listens");

    // The first player: this test's program.
    ::setenv(ServerNameVariable, serverName.c_str(), 1);
    UiDriver ui(options);
    JoinFromTheLanList(ui, std::to_string(port));
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 1500)) << "the joined lobby opens";
    ASSERT_TRUE(WaitForRowOf(ui, HostName));
    Step("the first player is in the host's lobby");
    EXPECT_TRUE(ui.WaitByClock([&ui] { return IsAdmin(ui, HostName); }, std::chrono::seconds(30)))
        << "the first player to join administers the lobby";
    EXPECT_TRUE(ui.WaitByClock(
        [&ui] { return HasNotice(ui, [](std::string_view text) { return text == Server::DefaultMessageOfTheDay; }); },
        std::chrono::seconds(30)))
        << "the message of the day reaches the player";
    EXPECT_EQ(ReadText(hostFolder / "documents" / "Veltor" / std::string(Server::MessageOfTheDayFile)),
              std::string(Server::DefaultMessageOfTheDay))
        << "the host made its message-of-the-day file";
    PutLobbyOnTriad(ui);
    if (::testing::Test::HasFatalFailure()) return;

    // The second player, from its LAN list too.
    ClientProcess client(port, beaconPort, clientFolder, "dedicated-join", serverName);
    ASSERT_TRUE(client.Started());
    ASSERT_TRUE(WaitForRowOf(ui, ClientName, 4000)) << "the second player shows in the slot list";
    Step("the second player is in the slot list");
    SayInChat(ui, HostLine);
    {
        const std::vector<Widget> rows = SlotRows(ui);
        std::optional<std::size_t> free;
        for (std::size_t i = 0; i < rows.size() && !free; ++i)
            if (!ShownText(rows[i], "FACTIONNAME").has_value()) free = i;
        ASSERT_TRUE(free) << "the map has a free seat";
        SeatBot(ui, *free);
    }
    StartMatch(ui);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(PlayUntil(ui, ShortTicks).empty());
    // The second player leaves after its ticks; then the first.
    const std::optional<int32_t> clientStatus = client.WaitForExit(ui);
    ASSERT_TRUE(clientStatus) << "the second player's program ended";
    EXPECT_EQ(*clientStatus, 0) << "the second player's side passed (see joining-side.log)";
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);

    EXPECT_TRUE(host.WaitUntilItSays("The lobby is open for the next match.", nullptr))
        << "the match ended when its last player left";
    const std::string console = host.Console();
    for (const std::string& said :
         {std::string(HostName), std::string(ClientName), fmt::format("{}: {}", HostName, HostLine),
          std::string("The game is starting."), std::string("The match has ended.")})
        EXPECT_NE(console.find(said), std::string::npos) << "the console tells: " << said;
    const std::optional<int32_t> status = host.Terminate();
    ASSERT_TRUE(status) << "SIGTERM ends the host";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(host.Says("SIGTERM: shutting down."));
    EXPECT_TRUE(host.Says("The host has stopped."));

    // The host's replay of the match: on its map, and it plays back.
    const std::vector<fs::path> replays = ReplaysBelow(hostFolder / "documents");
    ASSERT_EQ(replays.size(), 1u) << "one replay of the match";
    const std::optional<Common::ReplayBrowserEntry> entry = Common::ReplayBrowserEntry::Read(replays.front());
    ASSERT_TRUE(entry && entry->Game);
    EXPECT_EQ(entry->Game->MapName, "Triad");
    const Common::HeadlessMatchResult playback = PlayBack(replays.front(), fs::path(VELTOR_SOURCE_DIR) / "content");
    EXPECT_TRUE(playback.Succeeded());
    EXPECT_GT(playback.Ticks, 0) << "the host recorded the match's orders";
}

TEST(NetworkMatchUiTest, DedicatedHostServesTwoProgramsFromTheLanList) {
    if (std::getenv(EnableVariable) == nullptr)
        GTEST_SKIP() << "runs under the net test, which sets " << EnableVariable;
    PlayOnADedicatedHost();
}

// The joining player: joins the host by address from the launch, or from the
// LAN list. In the match it chats, takes another faction and colour, sets
// ready, plays, gives up halfway and leaves after the last tick; in the other
// pairs it does what its row says.
TEST(NetworkMatchUiTest, DISABLED_TheJoiningPlayersSide) {
    const char* port = std::getenv(PortVariable);
    const char* beaconPort = std::getenv(BeaconPortVariable);
    const char* folder = std::getenv(FolderVariable);
    ASSERT_NE(port, nullptr) << "the host's test starts this side";
    ASSERT_NE(beaconPort, nullptr);
    ASSERT_NE(folder, nullptr);
    const std::string scenario = Scenario();
    const int32_t ticks = Ticks();
    UiDriver::Options options;
    options.OutputFolder = folder;
    options.Words = {std::string("Player.Name=") + ClientName, PairFrameRate};
    if (scenario == "lan-join" || scenario == "dedicated-join" || scenario == "lan-switch")
        options.Words.push_back("Game.LanProbeTargets=" + LanAddress() + ":" + beaconPort);
    else
        options.Words.push_back(std::string("Launch.Connect=127.0.0.1:") + port);
    // The host's content is installed here too, for the join to switch to.
    if (scenario == "other-content" || scenario == "lan-switch") options.AlsoInstalled = {"outpost"};
    if (scenario == "other-version")
        options.EditContent = [](const fs::path& package) {
            const fs::path manifest = package / "manifest.yaml";
            std::ifstream in(manifest);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            const std::size_t at = text.find("Version: 1\n");
            ASSERT_NE(at, std::string::npos) << "the sample names its version";
            text.replace(at, 10, "Version: 2");
            std::ofstream(manifest, std::ios::trunc) << text;
        };
    UiDriver ui(options);
    if (scenario == "lan-join") {
        JoinFromTheLanList(ui, port);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 1500)) << "the joined lobby opens";
        ASSERT_TRUE(WaitForRowOf(ui, ClientName));
        Step("in the host's lobby");
        ExpectNameShownOnRowOf(ui, HostName);
        PickColour(ui, ClientName);
        SayInChat(ui, ClientLine);
        EXPECT_TRUE(WaitForChatLine(ui, HostName, HostLine, 3000));
        ui.CloseWindow();
        EXPECT_EQ(ui.WaitForExit(), 0);
        return;
    }
    if (scenario == "lan-switch") {
        // The host plays other content that is installed here: the LAN list
        // lists the game under that content's title with its map, and its
        // join switches this program to that content.
        JoinFromTheLanList(ui, port, "Veltor outpost (1)");
        if (HasFatalFailure()) return;
        std::optional<Widget> window = ui.WaitForWidget("CONNECTION_SWITCHMOD_PANEL", 1500);
        ASSERT_TRUE(window) << "the join offers the host's content";
        ui.SaveFrame("lan-content-switch");
        EXPECT_EQ(TextOf(*window, "MOD_TITLE"), "Veltor outpost");
        const Widget* change = window->Find("SWITCH_BUTTON");
        ASSERT_TRUE(change != nullptr && change->Shown);
        ui.ClickAsEvents({change->Bounds.X + change->Bounds.Width / 2, change->Bounds.Y + change->Bounds.Height / 2});
        ASSERT_TRUE(ui.WaitByClock(
            [&ui] {
                const Widget* field = ui.Tree().Find("CHAT_TEXTFIELD");
                return field != nullptr && field->Shown;
            },
            std::chrono::seconds(120)))
            << "the lobby of the host's game opens";
        ASSERT_TRUE(WaitForRowOf(ui, ClientName));
        Step("in the host's lobby, on its content");
        SetReady(ui, ClientName);
        ASSERT_TRUE(WaitForMatch(ui, 6000)) << "the match runs on the joining side";
        std::string running;
        ui.OnGameThread([&running] {
            if (ContentContext* content = ApplicationCore::Content()) running = content->PackageId();
        });
        EXPECT_EQ(running, "outpost") << "this program plays the host's content";
        EXPECT_FALSE(PlayUntil(ui, ShortTicks).empty());
        ui.CloseWindow();
        EXPECT_EQ(ui.WaitForExit(), 0);
        return;
    }
    if (scenario == "dedicated-join") {
        // The second player on a dedicated host: not its administrator;
        // plays the administrator's match, then leaves.
        JoinFromTheLanList(ui, port);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 1500)) << "the joined lobby opens";
        ASSERT_TRUE(WaitForRowOf(ui, ClientName));
        Step("in the dedicated host's lobby");
        EXPECT_FALSE(IsAdmin(ui, ClientName)) << "the first player administers the lobby";
        SetReady(ui, ClientName);
        ASSERT_TRUE(WaitForMatch(ui, 6000)) << "the match runs on the second player's side";
        Step("the match runs");
        EXPECT_FALSE(PlayUntil(ui, ShortTicks).empty());
        ui.CloseWindow();
        EXPECT_EQ(ui.WaitForExit(), 0);
        return;
    }
    if (scenario != "match") {
        PlayFailureSide(ui, options, scenario);
        if (ui.Running()) {
            ui.CloseWindow();
            EXPECT_EQ(ui.WaitForExit(), 0);
        }
        return;
    }

    ASSERT_TRUE(ui.WaitForWidget("CHAT_TEXTFIELD", 1500)) << "the joined lobby opens";
    ASSERT_TRUE(WaitForRowOf(ui, ClientName));
    Step("in the host's lobby");
    {
        ASSERT_TRUE(WaitForChatLine(ui, HostName, HostLine, 3000));
        Step("the host's chat line arrived");
        SayInChat(ui, ClientLine);
        const std::optional<std::size_t> row = RowOf(ui, ClientName);
        ASSERT_TRUE(row);
        ChooseFaction(ui, *row, "Azure League");
        PickColour(ui, ClientName);
        ExpectNameShownOnRowOf(ui, HostName);
        ui.SaveFrame("joined-lobby");
    }
    SetReady(ui, ClientName);
    ASSERT_TRUE(WaitForMatch(ui, 6000)) << "the match runs on the joining side";
    Step("the match runs");
    const Hashes seen = PlayUntil(ui, ticks, ticks / 2, GiveUp);
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.rbegin()->first, ticks);
    WriteHashes(options.OutputFolder / "hashes.txt", seen);
    ui.CloseWindow();
    EXPECT_EQ(ui.WaitForExit(), 0);
}

} // namespace NetworkMatchUiTests
} // namespace Veltor::Testing
