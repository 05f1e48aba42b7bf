#pragma once

// The application core's one current FrameCommandManager (the match that is
// running or being prepared) and the three ways a match source starts: a
// local game, a network game and a replay. Also the replay compatibility
// check, time-stamped replay names, opening a text with the desktop, and
// the small static properties of the application core.
//
// Everything here runs on the game thread, except ConnectionRegistry and
// NowMilliseconds.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentContext;
class FrameCommandManager;
class FrameConnection;
class InstalledPackages;
class PlatformApi;
class ReplayConnection;

// The manager ---------------------------------------------------------------

FrameCommandManager* CurrentFrameCommandManager() noexcept;
// The same, shared with the caller (which keeps it alive, not current).
std::shared_ptr<FrameCommandManager> CurrentFrameCommandManagerHandle() noexcept;
// Resets the notification log and the dispatcher's vote, then replaces the
// current manager. A manager whose world is the menu-background world is
// kept as it is (that world disposes its own manager); any other is
// disposed, after its replay connection's registry entry was released.
void SetCurrentFrameCommandManager(std::shared_ptr<FrameCommandManager> manager);

// A manager over a LocalEchoConnection, made current, with the local player
// (name and colour of the player settings) as the one ready client.
// NullReferenceError when the manager has no session.
FrameCommandManager& StartLocalGame();
// The same over a connection of the caller's that plays the local echo's
// part (one that also records the match, say). ArgumentNullError for none.
FrameCommandManager& StartLocalGame(std::unique_ptr<FrameConnection> connection);

// A manager over a new NetworkConnection to the target (recording a replay
// when asked), made current; then ConnectionStateCallback is called once.
// The password is kept in memory only (LastPassword), never logged or
// written. NullReferenceError when there is no callback (the manager is
// current by then).
FrameCommandManager& StartNetworkGame(const EndpointList& target, std::optional<std::string> password,
                                      bool recordReplay);

// A replay of the file, checked against ReplayIdentity, made current with
// its file registered as the connection's source; a recording without its
// information block is checked by the content key of its recorded setup.
// InvalidDataError for a damaged file, one without information on the game
// or a recorded setup, or one recorded on rules other than the running
// content's; StorageKeyMismatchError for other content. Nothing changes
// when it raises.
void StartReplayFile(const std::filesystem::path& path);
// Writes received replay bytes to a new file in the replay folder and opens
// it; the file is deleted when the replay is released (it stays when a
// check fails). ArgumentError for no bytes.
std::unique_ptr<ReplayConnection> OpenReplayFromBytes(const std::optional<std::span<const uint8_t>>& bytes,
                                                      const StorageKey& identity);
// StorageKeyMismatchError for other content; InvalidDataError for other rules
// of the running content (see RulesDigest).
void EnsureReplayCompatible(const ReplayConnection& connection, const StorageKey& identity);
// Recorded content that is not the running content. Code is the storage
// key comparison's (1 to 4), which CodedIoError cannot carry: its codes are
// the I/O failure codes.
class StorageKeyMismatchError final : public IoError {
public:
    StorageKeyMismatchError(const std::string& message, int32_t code) : IoError(message), code_(code) {}
    int32_t Code() const noexcept { return code_; }

private:
    int32_t code_;
};

// 0 when the recorded content matches; otherwise StorageKeyMismatchError
// with the comparison's code, naming the label and the code.
int32_t EnsureStorageKeyMatch(const StorageKey& identity, std::optional<std::string_view> recordedId,
                              std::optional<std::string_view> recordedVersion, std::string_view label);

// Two texts of a replay's match record (the first keyed entry of its
// information block) that name its content: the manifest's id and version,
// or the id and digest of the content's storage key (left out of the record
// for the default key).
struct RecordedContent {
    std::optional<std::string> Id;
    std::optional<std::string> Version;
};
inline constexpr std::string_view RecordedContentIdKey = "ContentId";
inline constexpr std::string_view RecordedContentVersionKey = "ContentVersion";
inline constexpr std::string_view RecordedKeyIdKey = "SourcePartA";
inline constexpr std::string_view RecordedKeyDigestKey = "SourcePartB";
inline constexpr std::string_view ReplayLabel = "replay";
inline constexpr std::string_view ReceivedReplayPrefix = "receive-";
inline constexpr std::string_view ReceivedReplaySuffix = ".vreplay.part";

// The current content's id, extra, a separator and the local date and time
// ("2026-12-19_133005", with milliseconds "2026-12-19_133005-042"). No '/'
// or ':', since the name names a file.
inline constexpr std::string_view TimestampSeparator = "-";
std::string FormatTimestampedName(bool includeMilliseconds, std::string_view extra);

// Hands the text (an address, a file or a folder) to the desktop opener as
// one argument, without a shell. OpenHook, when set, decides instead. A text
// that starts with '-' (it would read as an option) and a failure of the
// opener give false and a log line.
bool OpenWithPlatform(std::string_view text);

// The static properties of the application core --------------------------------

using ConnectionStateCallbackFunction = std::function<void(
    FrameCommandManager& manager, const std::optional<std::string>& password, FrameConnection& connection)>;

struct ApplicationCoreState {
    std::optional<EndpointList> LastTarget;
    std::optional<std::string> LastPassword;
    int32_t LastConnectionState = 0;
    ConnectionStateCallbackFunction ConnectionStateCallback;
    std::function<std::unique_ptr<PlatformApi>()> PlatformFactory;
    std::shared_ptr<InstalledPackages> Packages;
    std::shared_ptr<const std::map<std::string, std::string>> PackageIndex;
    std::string VersionText;
    // What replays must have been recorded with; the default key at first.
    StorageKey ReplayIdentity = StorageKey::Default();
    std::function<bool(std::string_view)> OpenHook;
    // The desktop opener program, found on the PATH.
    std::string DesktopOpener = "xdg-open";
    // Where replays and received replay files go; the support folder's
    // "Replays" when empty.
    std::filesystem::path ReplayFolder;
    // The content whose manifest id names replays; none before content is set up.
    const ContentContext* Content = nullptr;
    // The replay's bytes by (path, key id) through the content layer, for a
    // replay identity that is not the default one; by default the file's bytes.
    std::function<std::vector<uint8_t>(const std::filesystem::path&, std::string_view keyId)> ReplayBytes;
};

ApplicationCoreState& CoreState();

// Raised by the shell-map loader; raising it without any handler does nothing.
Event<>& ShellMapLoadedEvent();
// Raised with the server to join when a connection is asked for from outside
// the menus; the main menu answers it with its multiplayer window.
Event<const EndpointList&>& DirectConnectRequestEvent();

} // namespace Veltor
