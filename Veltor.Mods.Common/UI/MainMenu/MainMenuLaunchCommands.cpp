/*
 * Runs the launch command from the settings: takes it out, splits it into a word and an argument,
 * and calls the menu action that the word stands for. Joining, starting a map and loading a stored
 * game have their own methods here, which check their input before the menu starts anything.
 * ContextOf gathers what they need from the content and settings, and it must be built before the
 * object. Errors thrown while the command runs end up in the log, but the callbacks given to
 * windows run later, outside that protection.
 */
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuLaunchCommands.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PortablePath.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuActions.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <exception>
#include <utility>

namespace Veltor::Common {
namespace MainMenuLaunchCommandsDetail {

constexpr std::string_view Blanks = " \t\r\n\v\f";

// Returns a view into the given text, valid only as long as that text. For " say hi " first is 1
// and last is 6, so the 6 characters "say hi" remain.
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    // Text of blanks alone ends here; substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return ToLowerInvariant(a) == ToLowerInvariant(b); }

// Only the uid must match exactly; package path, file name and title ignore case. A package
// "maps/Arena.zip" is found by its path or by "arena.zip".
bool MatchesMapName(const MapCacheEntry& entry, std::string_view name) {
    const std::shared_ptr<const MapEntryDetails> details = entry.Details();
    // An entry without details, or one that is not available, matches no name, so a map that
    // cannot be played is never started.
    if (details == nullptr || details->Status != MapEntryDetails::AvailableStatus) return false;
    if (entry.Uid() == name) return true;
    if (details->Package != nullptr) {
        const std::string path = details->Package->Name();
        if (SameIgnoringCase(PortablePath(path), name)) return true;
        if (SameIgnoringCase(std::filesystem::path(path).filename().string(), name)) return true;
    }
    return SameIgnoringCase(details->Title, name);
}

} // namespace MainMenuLaunchCommandsDetail

MainMenuLaunchCommands::Context MainMenuLaunchCommands::ContextOf(ContentContext& content, UserSettings& settings,
                                                                  int32_t secondArgument) {
    Context context;
    context.Settings = &settings;
    // Points at the setting itself, not a copy, so that taking the command out also empties the
    // setting.
    context.LaunchCommand = &settings.Game.LaunchCommand;
    // Reads the cache when called, so later entries are seen too. It holds the content by
    // reference and must not be called after the content is gone. Another kind of cache gives an
    // empty list.
    context.MapEntries = [&content] {
        auto* cache = dynamic_cast<MapCache*>(content.MapCache());
        return cache != nullptr ? cache->Entries() : std::vector<MapCacheEntry*>();
    };
    context.StoredGames = SavedGameBrowserPanel::SourceOf(content);
    context.SecondArgument = secondArgument;
    return context;
}

MainMenuLaunchCommands::MainMenuLaunchCommands(MainMenuActions& actions, Context context)
    : actions_(actions), context_(std::move(context)) {
    // Only the settings are required. A null LaunchCommand runs nothing, an empty MapEntries finds
    // no map, and an empty MapStatus lets no stored game start.
    if (context_.Settings == nullptr) throw ArgumentNullError("context.Settings");
}

void MainMenuLaunchCommands::RunLaunchCommand() {
    if (context_.LaunchCommand == nullptr || context_.LaunchCommand->empty()) return;
    // Emptied before it runs, so a command that fails, or a menu that opens again, does not repeat
    // it.
    const std::string command = std::exchange(*context_.LaunchCommand, std::string());
    const std::size_t blank = command.find(' ');
    // The word ignores case while the argument keeps it: "Join Host:5000" gives "join" and
    // "Host:5000". Without a space, blank is npos and substr takes the whole command.
    const std::string word = ToLowerInvariant(std::string_view(command).substr(0, blank));
    std::optional<std::string> argument;
    if (blank != std::string::npos) argument = command.substr(blank + 1);
    // A command ending in its space, such as "join ", counts as having no argument.
    const bool hasArgument = argument && !argument->empty();
    MainMenuActions& a = actions_;

    // A failed command must not stop the menu from coming up, so its error is logged and the menu
    // goes on. A word that matches none of these does nothing.
    try {
        if (word == ReplayWord) {
            if (hasArgument) a.StartReplay(std::filesystem::path(*argument));
        } else if (word == EditorWord) {
            a.SwitchPage(MainMenuPage::MapEditor);
        } else if (word == JoinWord) {
            if (hasArgument) JoinServer(*argument);
        } else if (word == SkirmishWord) {
            if (hasArgument)
                StartMapWithCommands(*argument);
            else
                a.StartLocalGame();
        } else if (word == MultiplayerWord) {
            a.OpenMultiplayerPanel();
        } else if (word == MissionsWord) {
            if (a.MissionsAvailable()) a.OpenMissionBrowser(a.PreferredMapId(MissionMapKind));
        } else if (word == LoadGameWord) {
            if (hasArgument) StartStoredGame(*argument);
        } else if (word == LobbyWord) {
            a.OpenLocalLobby();
        } else if (word == CreditsWord) {
            a.OpenGameWindow(CreditsWindowId, [&a] { a.SwitchPage(MainMenuPage::Main); });
        } else if (word == ContentWord) {
            a.ReinitializeWithContentModule();
        } else if (word == SettingsWord) {
            a.OpenSettingsPanel();
        } else if (word == ReplaysWord) {
            a.OpenAuxiliaryPanel();
        } else if (word == AssetsWord) {
            // The menu is hidden before the window opens, and the window's exit callback is what
            // brings the main page back.
            a.SwitchPage(MainMenuPage::Hidden);
            a.OpenGameWindow(AssetBrowserWindowId, [&a] { a.SwitchPage(MainMenuPage::Main); });
        } else if (word == ViewerWord) {
            a.SwitchPage(MainMenuPage::Hidden);
            a.OpenGameWindow(
                EntityViewerWindowId, [&a] { a.SwitchPage(MainMenuPage::Main); }, context_.SecondArgument);
        }
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, error.what());
    }
}

// Splits at the last ':' when a number follows it: "host:5000" gives "host" and 5000, "[::1]:5000"
// gives "::1" and 5000. "::1" has two colons and no bracket, so it stays whole with DefaultPort.
// When the part after the colon is not a number, as in "host:abc", the whole text remains the
// host.
std::pair<std::string, int32_t> MainMenuLaunchCommands::SplitAddress(std::string_view address) {
    std::string host(address);
    int32_t port = DefaultPort;
    const std::size_t colon = address.rfind(':');
    int32_t parsed = 0;
    // More than one ':' outside brackets is a bare IPv6 address, whose last
    // group would otherwise be taken for the port.
    const bool bareIpv6 = !address.starts_with('[') && address.find(':') != colon;
    if (colon != std::string_view::npos && colon > 0 && !bareIpv6 &&
        InvariantText::TryParseInt32(address.substr(colon + 1), parsed)) {
        host = std::string(address.substr(0, colon));
        port = parsed;
    }
    // Runs after the port is cut off, so "[::1]" loses its brackets with or without a port.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return {host, port};
}

void MainMenuLaunchCommands::JoinServer(const std::string& address) {
    actions_.SwitchPage(MainMenuPage::Hidden);
    const auto [host, port] = SplitAddress(address);
    std::optional<EndpointList> target;
    try {
        target = EndpointList::CreateSingle(host, port);
    } catch (const Error&) {
        // Nothing opens over the menu, so it must not stay hidden.
        actions_.SwitchPage(MainMenuPage::Main);
        // Passed on to RunLaunchCommand, which logs it.
        throw;
    }
    // The callbacks copy this pointer instead of capturing this object, so they depend only on the
    // menu still being there. Connecting leads to the lobby; its start detaches the menu and notes
    // the multiplayer panel as pending, and its exit returns to the main page. An abort
    // disconnects before the page is shown again.
    MainMenuActions* a = &actions_;
    actions_.OpenPanelWithCallback(
        *target, std::string(),
        [a] {
            a->OpenJoinedLobby(
                [a] {
                    a->DetachMenuWidget();
                    UiProcessState::Current().PendingMenu = PendingMenuPanel::Multiplayer;
                },
                [a] { a->SwitchPage(MainMenuPage::Main); });
        },
        [a] {
            a->EngineDisconnect();
            a->SwitchPage(MainMenuPage::Main);
        });
}

// Gives one command for each piece between separators, trimmed, and the ready command after them.
// Two pieces with an empty one between them give three commands in all; no text gives the ready
// command alone.
std::vector<CommandRecord> MainMenuLaunchCommands::MapCommands(std::optional<std::string_view> commandText) {
    std::vector<CommandRecord> commands;
    if (commandText) {
        std::string_view rest = *commandText;
        while (true) {
            const std::size_t bar = rest.find(CommandSeparator);
            const std::string_view piece = MainMenuLaunchCommandsDetail::TrimBlanks(rest.substr(0, bar));
            // Empty pieces, from doubled separators or one at the end, are dropped rather than
            // sent as empty commands.
            if (!piece.empty()) commands.push_back(CommandRecord::CreateImmediate(std::string(piece)));
            if (bar == std::string_view::npos) break;
            rest = rest.substr(bar + 1);
        }
    }
    // Added last, so the given commands come before the one that reports the client ready.
    commands.push_back(CommandRecord::CreateImmediate(std::string(ReadyCommandPrefix) +
                                                      TypedObjectSaver::FormatValueAsText(ClientState::Ready)));
    return commands;
}

// The first entry that matches in any way wins, in the cache's order: an earlier map with this
// title comes before a later one with this uid.
MapCacheEntry* MainMenuLaunchCommands::FindMap(std::string_view name) const {
    if (!context_.MapEntries) return nullptr;
    for (MapCacheEntry* entry : context_.MapEntries())
        if (entry != nullptr && MainMenuLaunchCommandsDetail::MatchesMapName(*entry, name)) return entry;
    return nullptr;
}

void MainMenuLaunchCommands::StartMapWithCommands(const std::string& argument) {
    actions_.SwitchPage(MainMenuPage::Hidden);
    const std::size_t blank = argument.find(' ');
    // The name ends at the first space and the rest is command text: "arena option x" looks for
    // "arena" and passes on "option x".
    const std::string mapName = argument.substr(0, blank);
    std::optional<std::string_view> commandText;
    if (blank != std::string::npos) commandText = std::string_view(argument).substr(blank + 1);

    MapCacheEntry* map = FindMap(mapName);
    if (map == nullptr) {
        // An unknown name still leads to a game: it is logged and the menu's ordinary local start
        // takes over.
        WriteLogLine(LogChannel, std::string(UnknownMapPrefix) + mapName + std::string(UnknownMapSuffix));
        actions_.StartLocalGame();
        return;
    }
    // The uid is stored, not the typed name, and saved before the start.
    context_.Settings->Server.Map = map->Uid();
    context_.Settings->Save();
    actions_.StartMapOnLocalGame(map->Uid(), MapCommands(commandText));
}

// Each check returns before anything is started; only a file that fails validation is reported to
// the player, the others end quietly.
void MainMenuLaunchCommands::StartStoredGame(const std::optional<std::string>& fileName) {
    // A name that PortablePath would change is refused, not corrected, so the name checked is the
    // very one used below.
    if (!fileName || PortablePath(*fileName) != *fileName || !IsValidStoredName(*fileName)) return;
    const std::filesystem::path& folder = context_.StoredGames.Folder;
    const std::filesystem::path path = folder / *fileName;
    // The name is one file name; the file must lie in the folder itself all
    // the same.
    if (path.parent_path() != folder) return;
    std::error_code error;
    // With the error code, a missing or unreadable file ends here without an exception.
    if (!std::filesystem::is_regular_file(path, error)) return;

    std::optional<std::string> mapId;
    // Also fills mapId from the file, which the checks below need; a code of 0 means the file was
    // accepted.
    const int32_t code = SavedGameBrowserPanel::ValidateFile(path, context_.StoredGames.Identity, &mapId);
    if (code != 0) {
        ShowStoredGameError(code, SavedGameBrowserPanel::LoadReasonKey);
        return;
    }
    if (!mapId || mapId->empty()) return;
    // The map must be available on this device; without a way to ask for its status the game is
    // not started.
    if (!context_.StoredGames.MapStatus || context_.StoredGames.MapStatus(*mapId) != MapEntryDetails::AvailableStatus)
        return;
    // LoadCommands is given the bare file name, not the path built above.
    actions_.StartMapOnLocalGame(*mapId, SavedGameBrowserPanel::LoadCommands(*fileName));
}

// Uses the server's own rule for save names, which throws on a bad one, and turns that into false.
// Exceptions other than ArgumentError pass through.
bool MainMenuLaunchCommands::IsValidStoredName(std::string_view name) {
    try {
        (void)Server::ValidateSaveName(name);
        return true;
    } catch (const ArgumentError&) {
        return false;
    }
}

void MainMenuLaunchCommands::ShowStoredGameError(int32_t code, std::string_view valueKey) {
    SavedGameBrowserPanel::ReportLoadFailure(code, valueKey);
}

} // namespace Veltor::Common
