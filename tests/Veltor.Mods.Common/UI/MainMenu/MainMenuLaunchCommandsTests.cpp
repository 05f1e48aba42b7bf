/*
 * Runs launch commands against a menu that writes down every call, then compares the recorded
 * lines. Run puts a command into the shared launch string, lets a fresh Commands object act on it,
 * checks that the string was emptied and takes the calls. Callbacks handed to the menu are stored,
 * so a test can later play the closing window or the finished connection. The other tests cover
 * address splitting, matching maps by name, and stored games, whose failures end either silently
 * or with a notice in NotificationLog.
 */
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuLaunchCommands.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuActions.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Network/OneFrameSave.h"
#include "TestSupport/Files/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MainMenuLaunchCommandsTests {

namespace fs = std::filesystem;
using Commands = MainMenuLaunchCommands;

// Records every call as a line; keeps the callbacks it is given.
class RecordingMenu final : public MainMenuActions {
public:
    void SwitchPage(MainMenuPage page) override { calls.push_back(fmt::format("page {}", static_cast<int>(page))); }
    void OpenMissionBrowser(std::optional<std::string> map) override {
        calls.push_back("missions " + map.value_or("<none>"));
    }
    void OpenExtraPanel() override { calls.push_back("extra"); }
    void OpenLocalLobby() override { calls.push_back("local lobby"); }
    void OpenMultiplayerPanel() override { calls.push_back("multiplayer"); }
    void OpenAuxiliaryPanel() override { calls.push_back("auxiliary"); }
    void OpenStoredGamePanel() override { calls.push_back("stored games"); }
    void OpenSettingsPanel() override { calls.push_back("settings"); }
    void StartLocalGame() override { calls.push_back("local game"); }
    void DetachMenuWidget() override { calls.push_back("detach"); }
    bool MissionsAvailable() override { return missions; }
    std::optional<std::string> PreferredMapId(int32_t kind) override {
        calls.push_back(fmt::format("preferred {}", kind));
        return "m-4";
    }
    // Shares the exit slot with OpenJoinedLobby, so menu.exit is the callback of whichever was
    // opened last.
    void OpenGameWindow(std::string_view id, Callback onExit, std::optional<int32_t> second) override {
        calls.push_back(fmt::format("window {} {}", id, second ? std::to_string(*second) : "-"));
        exit = std::move(onExit);
    }
    void OpenJoinedLobby(Callback onStart, Callback onExit) override {
        calls.push_back("joined lobby");
        start = std::move(onStart);
        exit = std::move(onExit);
    }
    void ReinitializeWithContentModule() override { calls.push_back("content module"); }
    void StartReplay(const fs::path& path) override { calls.push_back("replay " + path.string()); }
    void OpenPanelWithCallback(const EndpointList& target, const std::string& password, Callback onConnect,
                               Callback onAbort) override {
        calls.push_back(fmt::format("connect {} '{}'", target.ToString(), password));
        connect = std::move(onConnect);
        abort = std::move(onAbort);
    }
    void EngineDisconnect() override { calls.push_back("disconnect"); }
    // Lobby commands are written as their text alone and other commands with their name in front,
    // which gives lines such as "start uid-a [LoadGameSave:good.sav] [state Ready]".
    void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) override {
        std::string line = "start " + mapId;
        for (const CommandRecord& command : commands)
            line += command.Name() == CommandRecord::LobbyCommandName
                        ? fmt::format(" [{}]", command.TargetText().value_or(""))
                        : fmt::format(" [{}:{}]", command.Name(), command.TargetText().value_or(""));
        calls.push_back(line);
    }

    // Hands over the calls and leaves the list empty, so the next check sees just what happened
    // since.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    bool missions = true;
    Callback start, exit, connect, abort;
};

// A map entry whose details are there from the start. The package holds no files; the tests use
// its name alone, for matching by path or file name.
class MapWithDetails final : public MapCacheEntry {
public:
    MapWithDetails(std::string uid, int32_t status, std::string title, std::string packageName)
        : MapCacheEntry(std::move(uid)) {
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = status;
        details->Title = std::move(title);
        details->Package = std::make_shared<Veltor::Testing::MemoryPackage>(std::move(packageName),
                                                                            std::map<std::string, std::string>{});
        SetDetails(std::move(details));
    }
};

class MainMenuLaunchCommandsTest : public ::testing::Test {
protected:
    // The UI state, the notices and the texts are shared by the whole process, so each test starts
    // by resetting or reloading them.
    void SetUp() override {
        UiProcessState::Reset();
        NotificationLog::Reset();
        const std::vector<std::string> files = {"menu.ftl"};
        Localization::Shared().Initialize("en", files, messages);
        fs::create_directories(saves);
        // The order and the odd names are part of the tests. Status 0 marks a map that can be
        // started, so uid-b with 3 cannot. The last entry's id equals the title of uid-c, which
        // shows that list order decides between them.
        maps.push_back(std::make_unique<MapWithDetails>("uid-a", 0, "Alphaville", "/maps/alpha.vmap"));
        maps.push_back(std::make_unique<MapWithDetails>("uid-b", 3, "Beta", "/maps/beta.vmap"));
        maps.push_back(std::make_unique<MapWithDetails>("uid-c", 0, "Gamma", "/maps/gamma.vmap"));
        maps.push_back(std::make_unique<MapWithDetails>("Gamma", 0, "Other", "/maps/other.vmap"));
    }
    void TearDown() override { UiProcessState::Reset(); }

    // The context points at the fixture's own settings and launch string, and its callbacks
    // capture the fixture. A Commands object made here must therefore not outlive the test.
    Commands Make() {
        Commands::Context context;
        context.Settings = &settings;
        context.LaunchCommand = &launch;
        context.MapEntries = [this] {
            std::vector<MapCacheEntry*> entries;
            for (const auto& map : maps) entries.push_back(map.get());
            return entries;
        };
        context.StoredGames.Folder = saves;
        // An id that is not in the list gets 1, which is not the available status 0.
        context.StoredGames.MapStatus = [this](const std::string& mapId) {
            for (const auto& map : maps)
                if (map->Uid() == mapId) return map->Details()->Status;
            return 1;
        };
        // Comes back as the last argument of the viewer's window call, "window ENTITY_VIEWER_PANEL
        // 7".
        context.SecondArgument = 7;
        return Commands(menu, std::move(context));
    }
    // Takes the recorded calls at the end, so runs in a loop do not see each other's lines.
    std::vector<std::string> Run(const std::string& command) {
        launch = command;
        Make().RunLaunchCommand();
        EXPECT_EQ(launch, "") << command;
        return menu.Take();
    }
    // The name is joined to the saves folder as a path, so "../outside.sav" really lands beside
    // that folder. Without a keyId the save loads as one of this content; a test passes another id
    // to make it foreign.
    void WriteSave(const std::string& name, const std::string& mapId, std::optional<std::string> keyId = {}) {
        Veltor::Testing::WriteOneFrameSave(saves / name, mapId, keyId);
    }
    std::string LastNotice() const {
        return NotificationLog::Messages().empty() ? std::string() : NotificationLog::Messages().back().Text();
    }

    // The reason inside the two failure notices is itself one of these messages, hence the full
    // text "Damaged: not here".
    Veltor::Testing::MemoryFileSystem messages{{"menu.ftl", "saved-game-incompatible = Other content: { $reason }\n"
                                                            "saved-game-load-failed = Damaged: { $reason }\n"
                                                            "saved-game-load-reason = not here\n"}};
    Veltor::Testing::TempDirectory folder;
    // Members are built in the order they are declared, so folder has to stay above this path and
    // the settings, which both use it.
    fs::path saves = folder.Path() / "saves";
    UserSettings settings{folder.Path() / "settings.yaml", LaunchArguments()};
    std::string launch;
    RecordingMenu menu;
    std::vector<std::unique_ptr<MapCacheEntry>> maps;
};

TEST_F(MainMenuLaunchCommandsTest, EachWordRunsItsActionAndTheCommandIsConsumedFirst) {
    struct Case {
        std::string command;
        std::vector<std::string> calls;
    };
    // Words match whatever their case ("EDITOR") but must match whole: "editors" does nothing. A
    // replay path keeps its inner blank. Words that need an argument, such as replay, join and
    // loadgame, do nothing without one. For missions the preferred id is asked for first, and the
    // answer "m-4" is what the browser opens with.
    const std::vector<Case> cases = {
        {"replay /tmp/a b.rep", {"replay /tmp/a b.rep"}},
        {"replay", {}},
        {"replay ", {}},
        {"EDITOR", {"page 2"}},
        {"join ", {}},
        {"skirmish", {"local game"}},
        {"multiplayer", {"multiplayer"}},
        {"missions", {"preferred 4", "missions m-4"}},
        {"loadgame", {}},
        {"lobby", {"local lobby"}},
        {"credits", {"window CREDITS_PANEL -"}},
        {"content", {"content module"}},
        {"settings", {"settings"}},
        {"replays", {"auxiliary"}},
        {"assets", {"page 4", "window ASSETBROWSER_PANEL -"}},
        {"viewer", {"page 4", "window ENTITY_VIEWER_PANEL 7"}},
        {"unknown word", {}},
        {"editors", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.command), c.calls) << c.command;

    Run("credits");
    // Run took the calls but the stored callback stays, so the window can still be closed here.
    menu.exit();
    EXPECT_EQ(menu.Take(), std::vector<std::string>{"page 0"}) << "the windows return to the main page";

    // With no missions available, not even the preferred id is asked for.
    menu.missions = false;
    EXPECT_EQ(Run("missions"), std::vector<std::string>{});

    // Nothing to run: nothing happens.
    Commands none = Make();
    // The launch string is empty at this point because the last Run consumed it.
    none.RunLaunchCommand();
    EXPECT_TRUE(menu.Take().empty());
}

// Stands in for a menu whose action fails: OpenLocalLobby throws and the other calls do nothing.
class ThrowingMenu final : public MainMenuActions {
public:
    void SwitchPage(MainMenuPage) override {}
    void OpenMissionBrowser(std::optional<std::string>) override {}
    void OpenExtraPanel() override {}
    void OpenLocalLobby() override { throw std::runtime_error("no lobby window"); }
    void OpenMultiplayerPanel() override {}
    void OpenAuxiliaryPanel() override {}
    void OpenStoredGamePanel() override {}
    void OpenSettingsPanel() override {}
    void StartLocalGame() override {}
    void DetachMenuWidget() override {}
    bool MissionsAvailable() override { return false; }
    std::optional<std::string> PreferredMapId(int32_t) override { return std::nullopt; }
    void OpenGameWindow(std::string_view, Callback, std::optional<int32_t>) override {}
    void OpenJoinedLobby(Callback, Callback) override {}
    void ReinitializeWithContentModule() override {}
    void StartReplay(const fs::path&) override {}
    void OpenPanelWithCallback(const EndpointList&, const std::string&, Callback, Callback) override {}
    void EngineDisconnect() override {}
    void StartMapOnLocalGame(const std::string&, std::vector<CommandRecord>) override {}
};

TEST_F(MainMenuLaunchCommandsTest, AFailingActionIsLoggedAndTheCommandStaysConsumed) {
    ThrowingMenu throwing;
    Commands::Context context;
    context.Settings = &settings;
    context.LaunchCommand = &launch;
    launch = "lobby";
    Veltor::Testing::CapturedLog log;
    // The exception must stop inside RunLaunchCommand. Its text turns up as one debug line, and
    // the command is gone, so a later menu would not run into the same failure again.
    EXPECT_NO_THROW(Commands(throwing, context).RunLaunchCommand());
    EXPECT_EQ(launch, "");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"debug: no lobby window"});

    Commands::Context noSettings;
    // The null settings are refused at construction, before any command is run.
    EXPECT_THROW((void)Commands(throwing, noSettings), ArgumentNullError);
}

TEST_F(MainMenuLaunchCommandsTest, JoinSplitsAtTheLastColonOnlyBeforeAPortNumber) {
    struct Case {
        std::string address;
        std::string host;
        int32_t port;
    };
    // 1234 is the port when none can be read. ":1234" has no host before the colon, so the whole
    // text stays the host; the port is the same number either way and only the host tells the
    // difference. "fe80::2:80" has several colons and no brackets, so its last part is not taken
    // as a port. Brackets are removed from the host, with or without a port behind them.
    const std::vector<Case> cases = {
        {"example.org:4321", "example.org", 4321},
        {"host:abc", "host:abc", 1234},
        {":1234", ":1234", 1234},
        {"plain", "plain", 1234},
        {"[::1]:5000", "::1", 5000},
        {"[::1]", "::1", 1234},
        {"::1", "::1", 1234},
        {"fe80::2:80", "fe80::2:80", 1234},
        {"host:", "host:", 1234},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Commands::SplitAddress(c.address), std::make_pair(c.host, c.port)) << c.address;

    EXPECT_EQ(Run("join 127.0.0.1:4321"), (std::vector<std::string>{"page 4", "connect 127.0.0.1:4321 ''"}));
    // Plays the finished connection. It opens the joined lobby, which in turn hands over the start
    // and exit callbacks used below.
    menu.connect();
    EXPECT_EQ(menu.Take(), std::vector<std::string>{"joined lobby"});
    menu.start();
    EXPECT_EQ(menu.Take(), std::vector<std::string>{"detach"});
    // Starting the game detaches the menu and also notes which panel a later menu should open.
    EXPECT_EQ(UiProcessState::Current().PendingMenu, PendingMenuPanel::Multiplayer);
    // Exit now belongs to the lobby, while abort is still the one from the connect panel. The
    // calls of both are compared as one list.
    menu.exit();
    menu.abort();
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"page 0", "disconnect", "page 0"}));

    // A port no socket can reach: logged, and the menu comes back.
    Veltor::Testing::CapturedLog log;
    // 70000 is above 65535, the largest port number. Page 4 is already up when the failure comes,
    // so page 0 has to follow it.
    EXPECT_EQ(Run("join host:70000"), (std::vector<std::string>{"page 4", "page 0"}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(MainMenuLaunchCommandsTest, AMapStartsWithItsCommandsThenTheReadyCommand) {
    struct Case {
        std::string argument;
        std::string started;
    };
    // The first blank ends the map name and the rest is split at "|". Pieces are trimmed and empty
    // ones dropped: "a| |b" gives [a] [b], and " spaced out | last|" gives [spaced out] [last].
    // The name may be an id, a title, a package path or just its file name, in any case. If
    // nothing available matches, a local game starts instead.
    const std::vector<Case> cases = {
        {"uid-a", "start uid-a [state Ready]"},
        {"uid-a a| |b", "start uid-a [a] [b] [state Ready]"},
        {"uid-a  spaced out | last|", "start uid-a [spaced out] [last] [state Ready]"},
        {"ALPHAVILLE", "start uid-a [state Ready]"},
        {"^maps/none", "local game"},
        {"GAMMA.VMAP", "start uid-c [state Ready]"},
        {"/MAPS/GAMMA.VMAP", "start uid-c [state Ready]"},
        // The first map that matches in any way wins, before an exact id
        // further down the list.
        {"Gamma", "start uid-c [state Ready]"},
        {"gamma", "start uid-c [state Ready]"},
        // Only available maps.
        {"Beta", "local game"},
        {"uid-b", "local game"},
    };
    for (const Case& c : cases) {
        launch = "skirmish " + c.argument;
        Make().RunLaunchCommand();
        const std::vector<std::string> calls = menu.Take();
        // ASSERT rather than EXPECT, because the next lines index the list and must not run when
        // it is shorter.
        ASSERT_EQ(calls.size(), 2u) << c.argument;
        EXPECT_EQ(calls[0], "page 4") << c.argument;
        EXPECT_EQ(calls[1], c.started) << c.argument;
    }

    Veltor::Testing::CapturedLog log;
    // Called directly, without the launch word. The log line names just the map part of the
    // argument, and the commands x and y do not reach the local game.
    Make().StartMapWithCommands("nowhere x|y");
    EXPECT_EQ(menu.Take(), (std::vector<std::string>{"page 4", "local game"}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"debug: No map matches 'nowhere'; a local game starts instead."});

    Make().StartMapWithCommands("uid-c");
    EXPECT_EQ(settings.Server.Map, "uid-c");
    // A second settings object reads the same file from disk, so this shows that the choice was
    // written and not merely held in memory.
    UserSettings reread(folder.Path() / "settings.yaml", LaunchArguments());
    EXPECT_EQ(reread.Server.Map, "uid-c") << "the choice is saved";
}

TEST_F(MainMenuLaunchCommandsTest, StoredNamesFollowTheHostsCheck) {
    const std::string longest(255, 'n');
    struct Case {
        std::string name;
        bool valid;
    };
    // 255 characters is the longest accepted name; 256 is refused. The line separator U+2028 is
    // refused like a tab, although it is no ASCII control character. The last name is built with
    // its length, since a plain C string would end at the NUL and become the valid name "a".
    const std::vector<Case> cases = {
        {"game.sav", true},
        {longest, true},
        {longest + "n", false},
        {"a\u2028b", false},
        {"a/b", false},
        {"..", false},
        {"", false},
        {"tab\tname", false},
        {"c:d", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Commands::IsValidStoredName(c.name), c.valid) << c.name;
}

TEST_F(MainMenuLaunchCommandsTest, AStoredGameStartsOnItsMapOrEndsQuietlyOrWithANotice) {
    WriteSave("good.sav", "uid-a");
    WriteSave("unavailable.sav", "uid-b");
    WriteSave("foreign.sav", "uid-a", "other");
    std::ofstream(saves / "broken.sav") << "not a saved game";
    // A readable save really exists at this place, so the refusal further down comes from the name
    // and not from a missing file.
    WriteSave("../outside.sav", "uid-a");

    Commands commands = Make();
    commands.StartStoredGame("good.sav");
    // The load command goes before the ready command. Unlike a map start, this one does not switch
    // to page 4 first.
    EXPECT_EQ(menu.Take(), std::vector<std::string>{"start uid-a [LoadGameSave:good.sav] [state Ready]"});

    // These end without a start: a map that is not available, a file that is not there, and names
    // that contain a path.
    for (const char* quiet : {"unavailable.sav", "missing.sav", "../outside.sav", "sub/good.sav"}) {
        commands.StartStoredGame(std::string(quiet));
        EXPECT_TRUE(menu.Take().empty()) << quiet;
    }
    commands.StartStoredGame(std::nullopt);
    // Checked once after all the quiet cases; the successful start above has left no notice
    // either.
    EXPECT_TRUE(NotificationLog::Messages().empty());

    // The map of this save is available, so the notice comes from its differing key id alone.
    commands.StartStoredGame("foreign.sav");
    EXPECT_EQ(LastNotice(), "Other content: not here");
    commands.StartStoredGame("broken.sav");
    EXPECT_EQ(LastNotice(), "Damaged: not here");
    EXPECT_TRUE(menu.Take().empty());

    // The same start reached through the launch word, with the file name as its argument.
    EXPECT_EQ(Run("loadgame good.sav"), std::vector<std::string>{"start uid-a [LoadGameSave:good.sav] [state Ready]"});
}

} // namespace MainMenuLaunchCommandsTests
} // namespace Veltor::Common
