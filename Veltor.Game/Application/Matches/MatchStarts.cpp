/*
 * Starts local, network and replay games: a connection is built, wrapped in a FrameCommandManager
 * and made the current manager. All three paths go through SetCurrentFrameCommandManager, which
 * retires the manager before it, so a connection must be set up and checked before that call. A
 * replay is also compared with the identity in CoreState before it may replace the running game.
 * CoreState holds the shared settings and replaceable callbacks that these paths read, and the
 * current manager lives in a slot private to this code. Opening a text with the desktop's own
 * program is separate from the match starts.
 */
#include "Veltor.Game/Application/Matches/MatchStarts.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/ConnectionRegistry.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"
#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Content/ReplayFolderPath.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include <spawn.h>
#include <sys/wait.h>

// POSIX has the program declare this itself; the opener is spawned with this process's
// environment.
extern char** environ;

namespace Veltor {

namespace {

constexpr std::string_view MatchStartLogChannel = "debug";

struct CurrentManagerSlot {
    std::shared_ptr<FrameCommandManager> Manager;
    // A menu-background world disposes its own manager; it is kept alive
    // here once it is no longer current.
    std::shared_ptr<FrameCommandManager> DetachedMenuManager;
};

// The slot is built on first use, so a caller that runs during static initialisation still finds
// it constructed.
CurrentManagerSlot& Slot() {
    static CurrentManagerSlot slot;
    return slot;
}

// A folder set in CoreState wins, then the folder for the loaded content, then the general replay
// folder under the support directory. The last one also serves when content is loaded but
// ReplayFolderPath gives nothing.
std::filesystem::path ReplayFolder() {
    const ApplicationCoreState& state = CoreState();
    if (!state.ReplayFolder.empty()) return state.ReplayFolder;
    const std::filesystem::path support(PlatformPaths::DefaultSupportDirectory());
    // The folder the replay browser lists for this content.
    if (state.Content != nullptr && state.Content->Manifest() != nullptr) {
        const ContentManifest& manifest = *state.Content->Manifest();
        if (std::optional<std::filesystem::path> folder =
                ReplayFolderPath(support, manifest.Id(), manifest.Metadata().Version(), state.ReplayIdentity))
            return *folder;
    }
    return support / ReplayFolderName;
}

int32_t DefaultOrderLatency(const SessionInfo*) { return 1; }

// The storage key texts of the replay's match record: the replay identity
// is a storage key, so it is compared with the key the content was recorded
// under, not with the manifest's id and version (which every record names,
// and whose version is no key digest).
RecordedContent ReadRecordedContent(const std::optional<ReplayInfoBlock>& block, const std::filesystem::path& path) {
    const TextEntry* game = nullptr;
    // The first entry with a key is taken as the game and later ones are not looked at. Without a
    // block the pointer stays null and the function throws.
    if (block)
        for (const TextEntry& entry : block->Info())
            if (entry.Key()) {
                game = &entry;
                break;
            }
    if (game == nullptr)
        throw InvalidDataError(fmt::format("The replay '{}' holds no information on its game.", path.string()));
    // A key that is absent or has no value leaves its field as constructed; the comparison in
    // EnsureStorageKeyMatch then decides.
    RecordedContent content;
    if (const TextEntry* id = game->Node().EntryWithKey(RecordedKeyIdKey); id && id->Node().Value())
        content.Id = std::string(id->Node().Value().View());
    if (const TextEntry* digest = game->Node().EntryWithKey(RecordedKeyDigestKey); digest && digest->Node().Value())
        content.Version = std::string(digest->Node().Value().View());
    return content;
}

// A recording without its information block (its run crashed) names its
// content key in the game setup it recorded.
RecordedContent RecordedContentOf(const ReplayConnection& connection, const std::filesystem::path& path) {
    // The information block wins whenever there is one. With neither a block nor a recorded setup,
    // ReadRecordedContent gets an empty block and throws InvalidDataError.
    if (connection.Info() || !connection.RecordedSetup()) return ReadRecordedContent(connection.Info(), path);
    const SessionGlobalSettings& settings = connection.RecordedSetup()->GlobalSettings;
    return RecordedContent{settings.KeyId, settings.KeyName};
}

std::string LocalTimeText(bool includeMilliseconds) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, hence the two additions: tm_year 131, tm_mon 2,
    // day 5 at 14:07:09 gives "2031-03-05_140709".
    std::string text = fmt::format("{:04}-{:02}-{:02}_{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                                   local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    if (includeMilliseconds) {
        // Taken from the same instant as the seconds, so both parts belong together; 42 ms is
        // padded to "-042".
        const auto milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        text += fmt::format("-{:03}", milliseconds);
    }
    return text;
}

// An empty file gives an empty vector; only a file that cannot be opened throws here.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw FileNotFoundError(fmt::format("Could not open the replay '{}'.", path.string()), path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

// The callbacks set here may call CoreState() themselves because they run after the initialiser
// has returned. Calling one inside the initialiser would re-enter the construction of the same
// static.
ApplicationCoreState& CoreState() {
    static ApplicationCoreState state = [] {
        ApplicationCoreState initial;
        // The join windows learn of a started network game as of any later
        // change of its state: through the core's event.
        initial.ConnectionStateCallback = [](FrameCommandManager& manager, const std::optional<std::string>& password,
                                             FrameConnection& connection) {
            // The state is stored before the event is raised, so a handler that reads
            // LastConnectionState sees the new value. Other kinds of connection leave it as it
            // was.
            if (const auto* network = dynamic_cast<const NetworkConnection*>(&connection))
                CoreState().LastConnectionState = static_cast<int32_t>(network->State());
            ApplicationCore::ConnectionStateChanged().Raise(&manager, password, &connection);
        };
        // The default reader ignores its second argument, the identity's id that StartReplayFile
        // passes; a replacement can use it.
        initial.ReplayBytes = [](const std::filesystem::path& path, std::string_view) { return ReadFileBytes(path); };
        return initial;
    }();
    return state;
}

Event<>& ShellMapLoadedEvent() {
    static Event<> event;
    return event;
}

Event<const EndpointList&>& DirectConnectRequestEvent() {
    static Event<const EndpointList&> event;
    return event;
}

// The pointer does not own the manager, and the next SetCurrentFrameCommandManager may dispose
// what it points to. Take the handle below to keep the object itself alive.
FrameCommandManager* CurrentFrameCommandManager() noexcept { return Slot().Manager.get(); }

std::shared_ptr<FrameCommandManager> CurrentFrameCommandManagerHandle() noexcept { return Slot().Manager; }

// Passing null leaves no current manager. The manager passed must not be the current one, since
// that one is disposed before the new one is stored.
void SetCurrentFrameCommandManager(std::shared_ptr<FrameCommandManager> manager) {
    NotificationLog::Reset();
    CommandNameDispatcher::SetActiveVote(CommandNameDispatcher::Vote{});
    CurrentManagerSlot& slot = Slot();
    // The move empties the slot, so code that asks for the current manager while the old one is
    // being disposed gets null.
    std::shared_ptr<FrameCommandManager> old = std::move(slot.Manager);
    const SimulationWorld* world = old ? old->World() : nullptr;
    // A menu-background manager is only parked, with no Dispose and no registry release here.
    // Parking another one drops this slot's reference to the one before.
    if (world != nullptr && world->Kind() == WorldKind::MenuBackground) {
        slot.DetachedMenuManager = std::move(old);
        slot.Manager = std::move(manager);
        return;
    }
    const FrameConnection* replay = old && old->Connection().IsReplay() ? &old->Connection() : nullptr;
    // The registry knows replays by the address of their connection, so the release comes while
    // the old manager still holds that connection. For any other connection the argument is null.
    ConnectionRegistry::Release(replay);
    if (old) old->Dispose();
    slot.Manager = std::move(manager);
}

FrameCommandManager& StartLocalGame() { return StartLocalGame(std::make_unique<LocalEchoConnection>()); }

FrameCommandManager& StartLocalGame(std::unique_ptr<FrameConnection> connection) {
    if (!connection) throw ArgumentNullError("connection");
    // Read now, because the connection is moved into the manager on the next line.
    const int32_t localIndex = connection->LocalClientIndex();
    std::shared_ptr<FrameCommandManager> manager = FrameCommandManager::CreateWithDefaults(std::move(connection));
    SetCurrentFrameCommandManager(manager);
    FrameCommandManager* current = CurrentFrameCommandManager();
    if (current == nullptr) throw NullReferenceError("The local game has no command manager.");
    // Declared at function level because the reference below may bind to it when no settings are
    // loaded.
    PlayerSettings defaults;
    const PlayerSettings& player = HasSettings() ? CurrentSettings().Player : defaults;
    SessionClient client =
        SessionClient::ForLocalPlayer(localIndex, player.Name, static_cast<int32_t>(player.Colour.Argb));
    client.SlotValueB = 0;
    client.SlotValueC = 0;
    current->GameSetup().Clients.push_back(std::move(client));
    return *current;
}

FrameCommandManager& StartNetworkGame(const EndpointList& target, std::optional<std::string> password,
                                      bool recordReplay) {
    auto connection = std::make_unique<NetworkConnection>(target);
    // The recorder has to be attached while the connection is still at hand as a
    // NetworkConnection. The name is given as a callback, so its time stamp is the moment the
    // recorder asks for it.
    if (recordReplay) connection->AttachRecorder([] { return FormatTimestampedName(false, {}); }, ReplayFolder());
    // Moving the unique_ptr hands over ownership but does not move the object, so this reference
    // stays good for the callback below.
    FrameConnection& connectionRef = *connection;
    std::shared_ptr<FrameCommandManager> manager = FrameCommandManager::CreateWithDefaults(std::move(connection));
    SetCurrentFrameCommandManager(manager);
    ApplicationCoreState& state = CoreState();
    state.LastPassword = password;
    state.LastTarget = target;
    // Reset before the callback runs, since the default callback overwrites it with the
    // connection's actual state.
    state.LastConnectionState = 0;
    if (!state.ConnectionStateCallback) throw NullReferenceError("No connection state callback is set.");
    state.ConnectionStateCallback(*manager, password, connectionRef);
    return *manager;
}

// Returns only 0; any other result leaves as a StorageKeyMismatchError that carries the code, so
// callers can ignore the return value.
int32_t EnsureStorageKeyMatch(const StorageKey& identity, std::optional<std::string_view> recordedId,
                              std::optional<std::string_view> recordedVersion, std::string_view label) {
    const int32_t code = identity.CompareWith(recordedId, recordedVersion);
    if (code == 0) return 0;
    throw StorageKeyMismatchError(fmt::format("The {} was made with other content (code {}).", label, code), code);
}

void EnsureReplayCompatible(const ReplayConnection& connection, const StorageKey& identity) {
    // The path only serves the error texts here, so a connection without a source gets an empty
    // one.
    const std::filesystem::path path = connection.Source().value_or(std::filesystem::path());
    RecordedContent content = RecordedContentOf(connection, path);
    EnsureStorageKeyMatch(identity, content.Id, content.Version, ReplayLabel);
    // The same content on changed rules would lose its synchronisation at
    // some frame: said before the replay starts.
    const ContentContext* current = CoreState().Content;
    // The rules can be compared only with content loaded and an information block in the
    // recording. A recording without its block is therefore held to the storage key alone.
    if (current != nullptr && current->Manifest() != nullptr && connection.Info())
        RulesDigest::CheckRecorded(connection.Info()->Info(), current->RulesFilesDigest(), path.string(),
                                   current->Manifest()->Id());
}

// Missing bytes throw, while an empty span counts as given and is written out. The random part of
// the name gives each received replay its own file.
std::unique_ptr<ReplayConnection> OpenReplayFromBytes(const std::optional<std::span<const uint8_t>>& bytes,
                                                      const StorageKey& identity) {
    if (!bytes) throw ArgumentError("No replay bytes were given.", "bytes");
    const std::filesystem::path folder = ReplayFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path path =
        folder / fmt::format("{}{}{}", ReceivedReplayPrefix, NewRandomGuidText(), ReceivedReplaySuffix);
    {
        // The file is closed before the connection below opens the same path, so the reader finds
        // all the bytes written.
        FileStream file(path, FileOpenMode::CreateNew);
        file.Write(*bytes);
        file.Close();
    }
    auto connection = std::make_unique<ReplayConnection>(path, DefaultOrderLatency);
    EnsureReplayCompatible(*connection, identity);
    // Registered only once the checks have passed, under the address that
    // SetCurrentFrameCommandManager later hands to Release.
    ConnectionRegistry::SetReleasable(connection.get(), path);
    return connection;
}

void StartReplayFile(const std::filesystem::path& path) {
    const ApplicationCoreState& state = CoreState();
    const StorageKey identity = state.ReplayIdentity;
    std::unique_ptr<ReplayConnection> connection;
    // With a default identity the file is opened where it lies. Otherwise its bytes go through
    // ReplayBytes, and the game plays from a copy in the replay folder.
    if (identity.IsDefault()) {
        connection = std::make_unique<ReplayConnection>(path, DefaultOrderLatency);
        EnsureReplayCompatible(*connection, identity);
    } else {
        std::vector<uint8_t> bytes = state.ReplayBytes(path, identity.Id());
        connection = OpenReplayFromBytes(std::span<const uint8_t>(bytes), identity);
    }
    // The target is the path the caller named, even when a copy is played. This must precede the
    // move below, after which get() would give null.
    ConnectionRegistry::SetTarget(connection.get(), path);
    // Replacing the current manager comes last, so a replay that cannot be read or does not match
    // throws with the running game untouched.
    SetCurrentFrameCommandManager(FrameCommandManager::CreateWithDefaults(std::move(connection)));
}

// Without loaded content the id part is empty. Id "abc" and extra "-x" give "abc-x", then the
// separator and the local time.
std::string FormatTimestampedName(bool includeMilliseconds, std::string_view extra) {
    const ApplicationCoreState& state = CoreState();
    const ContentManifest* manifest = state.Content != nullptr ? state.Content->Manifest() : nullptr;
    return fmt::format("{}{}{}{}", manifest != nullptr ? manifest->Id() : std::string(), extra, TimestampSeparator,
                       LocalTimeText(includeMilliseconds));
}

bool OpenWithPlatform(std::string_view text) {
    const ApplicationCoreState& state = CoreState();
    // A hook takes over completely: it gets the text before the checks below and its answer is
    // returned as is.
    if (state.OpenHook) return state.OpenHook(text);
    // The opener would read a leading '-' as an option, and a NUL would cut the argument short, as
    // it is passed as a C string.
    if (text.empty() || text.front() == '-' || text.find('\0') != std::string_view::npos) {
        WriteLogLine(MatchStartLogChannel, "Refused to open a text that is empty or starts with '-'.");
        return false;
    }
    const std::string program = state.DesktopOpener;
    const std::string argument(text);
    // posix_spawnp wants pointers to non-const char but does not write through them. The two
    // strings must outlive the call, and the list must end with null.
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    // The program is looked up in PATH and no shell is involved, so spaces or quotes in the text
    // stay within one argument. Failure comes back as the error number itself, not through errno.
    const int spawned = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (spawned != 0) {
        WriteLogLine(MatchStartLogChannel, fmt::format("Could not start {}: {}", program, std::strerror(spawned)));
        return false;
    }
    int status = 0;
    // Blocks the caller until the opener exits; a wait interrupted by a signal is taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An opener ended by a signal has no exit code, so WIFEXITED is asked first and such an end
    // counts as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        WriteLogLine(MatchStartLogChannel, fmt::format("{} could not open \"{}\".", program, argument));
        return false;
    }
    return true;
}

} // namespace Veltor
