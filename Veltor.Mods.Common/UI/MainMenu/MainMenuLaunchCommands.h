#pragma once

// The main menu's one-shot launch command and the three ways it starts play
// without the usual windows: joining a server by address, a local game on a
// named map with immediate commands, and a local game from a stored game.
//
// The launch command is a text kept with the game settings: a word, then
// optionally one blank and the argument. It is cleared before it runs, so
// it runs at most once, and an error of its action is logged. The words:
//
//     replay <file>      the replay of the file
//     editor             the editor page
//     join <address>     JoinServer
//     skirmish [<map>]   StartMapWithCommands, or without a map StartLocalGame
//     multiplayer        the multiplayer window
//     missions           the mission browser, when there are missions
//     loadgame <name>    StartStoredGame
//     lobby              the local lobby
//     credits            the credits window over the menu
//     content            the content's own module, at the next tick
//     settings           the settings window
//     replays            the replay browser (the auxiliary window)
//     assets             the asset browser in place of the menu
//     viewer             the entity viewer in place of the menu

#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class ContentContext;
class MapCacheEntry;
class UserSettings;
} // namespace Veltor

namespace Veltor::Common {

class MainMenuActions;

class MainMenuLaunchCommands {
public:
    static constexpr std::string_view ReplayWord = "replay";
    static constexpr std::string_view EditorWord = "editor";
    static constexpr std::string_view JoinWord = "join";
    static constexpr std::string_view SkirmishWord = "skirmish";
    static constexpr std::string_view MultiplayerWord = "multiplayer";
    static constexpr std::string_view MissionsWord = "missions";
    static constexpr std::string_view LoadGameWord = "loadgame";
    static constexpr std::string_view LobbyWord = "lobby";
    static constexpr std::string_view CreditsWord = "credits";
    static constexpr std::string_view ContentWord = "content";
    static constexpr std::string_view SettingsWord = "settings";
    static constexpr std::string_view ReplaysWord = "replays";
    static constexpr std::string_view AssetsWord = "assets";
    static constexpr std::string_view ViewerWord = "viewer";
    static constexpr std::array<std::string_view, 14> Words = {
        ReplayWord, EditorWord,  JoinWord,    SkirmishWord, MultiplayerWord, MissionsWord, LoadGameWord,
        LobbyWord,  CreditsWord, ContentWord, SettingsWord, ReplaysWord,     AssetsWord,   ViewerWord};

    // The game windows the commands open.
    static constexpr std::string_view CreditsWindowId = "CREDITS_PANEL";
    static constexpr std::string_view AssetBrowserWindowId = "ASSETBROWSER_PANEL";
    static constexpr std::string_view EntityViewerWindowId = "ENTITY_VIEWER_PANEL";

    // The map cache kind whose preferred map the mission browser starts at.
    static constexpr int32_t MissionMapKind = 4;
    // The port of an address that names none.
    static constexpr int32_t DefaultPort = 1234;
    // Starts the game once the local host has loaded it.
    static constexpr std::string_view ReadyCommandPrefix = LobbyCommandNames::SetReadyStatePrefix;
    static constexpr char CommandSeparator = '|';

    static constexpr std::string_view LogChannel = "debug";
    static constexpr std::string_view UnknownMapPrefix = "No map matches '";
    static constexpr std::string_view UnknownMapSuffix = "'; a local game starts instead.";

    // What the commands read of the loaded content.
    struct Context {
        // The settings whose server section takes the chosen map (saved).
        // Required.
        UserSettings* Settings = nullptr;
        // The one-shot command text, kept with the game section's settings;
        // null: there is none.
        std::string* LaunchCommand = nullptr;
        // The map cache's entries, in the order they were made.
        std::function<std::vector<MapCacheEntry*>()> MapEntries;
        // The content's stored-game folder, its storage key and the map
        // cache's status of a map id.
        SavedGameBrowserPanel::Source StoredGames;
        // The menu's second argument, handed to the entity viewer.
        int32_t SecondArgument = 0;
    };
    // The loaded content's (SavedGameBrowserPanel::SourceOf's errors).
    static Context ContextOf(ContentContext& content, UserSettings& settings, int32_t secondArgument);

    // ArgumentNullError without settings. The actions must outlive this.
    MainMenuLaunchCommands(MainMenuActions& actions, Context context);

    void RunLaunchCommand();
    // Host and port split at the last ':' when the port part is a number
    // and the host part not empty; "[v6]" loses its brackets, and a bare
    // IPv6 address is a host. Otherwise the whole text on DefaultPort.
    void JoinServer(const std::string& address);
    // "<map>[ <cmd>|<cmd>...]": the first available map whose id is the
    // name, or whose package path, package file name or title is it
    // ignoring case; then the commands and the ready command.
    void StartMapWithCommands(const std::string& argument);
    void StartStoredGame(const std::optional<std::string>& fileName);

    // The address's host and port, as JoinServer connects.
    static std::pair<std::string, int32_t> SplitAddress(std::string_view address);
    // The command list of StartMapWithCommands' second part.
    static std::vector<CommandRecord> MapCommands(std::optional<std::string_view> commandText);
    // The host's check of a stored game's name (Server::ValidateSaveName).
    static bool IsValidStoredName(std::string_view name);
    // The notice of a stored game that cannot start with the code.
    static void ShowStoredGameError(int32_t code, std::string_view valueKey);

private:
    MapCacheEntry* FindMap(std::string_view name) const;

    MainMenuActions& actions_;
    Context context_;
};

} // namespace Veltor::Common
