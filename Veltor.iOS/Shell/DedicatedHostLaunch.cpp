/*
 * Hosts a game from start to shutdown, with the calling thread as the owner of the content.
 * Folders and package are chosen first, then the log echo, the settings, the content and the
 * server come up in that order. The calling thread then runs queued content work until a signal
 * arrives or the server stops by itself. Teardown goes the other way: the checks are closed, then
 * the server goes, then the content it works on. A failure at any stage of the start gives status
 * 2.
 */
#include "Veltor.iOS/Shell/DedicatedHostLaunch.h"

#include "Veltor.Game/Application/HostedContent.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentMapStatusChecks.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Hosting/HostListenEndPoints.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/LaunchWord.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Server/ContentLobbyRules.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.iOS/Application/AppDelegate.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/UserFolders.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

namespace Veltor::iOS {

// Named, not anonymous: the shell's files share a unity build.
namespace DedicatedHostParts {

namespace fs = std::filesystem;

constexpr std::string_view ContentKey = "Content";
constexpr std::string_view BundleKey = "Bundle";
constexpr std::string_view DocumentsKey = "Documents";
// Stands in for a missing Content= word and then takes the same lookup as a package the user
// names.
constexpr std::string_view SamplePackage = "sample";
constexpr std::string_view ShutdownText = "The server is shutting down.";
// How long the players' notice of the shutdown has to leave before the
// connections close.
constexpr auto ShutdownNoticeTime = std::chrono::milliseconds(300);
// The flag of the maps a lobby may open on.
constexpr int32_t LobbyMapFlag = 1;
// How often the main thread runs the content's work for the host.
constexpr auto OwnerStep = std::chrono::milliseconds(5);

// The last match wins: Content=a Content=b gives b. A bare Content= gives an empty string, not
// nothing, and callers treat the two differently. The size test comes first so that the character
// after the key exists; that character must be "=", so Contents=x does not match Content.
std::optional<std::string> ValueOf(const std::vector<std::string>& words, std::string_view key) {
    std::optional<std::string> value;
    for (const std::string& word : words)
        if (word.size() > key.size() && word.starts_with(key) && word[key.size()] == '=')
            value = word.substr(key.size() + 1);
    return value;
}

// The host's log lines go on to the log files and, for the server's own
// channel, to the console as well: refusals, failed listeners, lost
// synchronisation are what the admin has to read.
class ConsoleEchoSink final : public LogSink {
public:
    explicit ConsoleEchoSink(std::shared_ptr<LogSink> next) : next_(std::move(next)) {}

    // The next sink gets lines of every channel, before the lock is taken, so this mutex does not
    // serialise it. The lock covers the console only, where it keeps lines logged by several
    // threads from mixing.
    void Write(std::string_view channel, std::string_view line) override {
        if (next_) next_->Write(channel, line);
        if (channel != Server::LogChannel) return;
        std::lock_guard lock(lock_);
        std::cout << fmt::format("[log] {}", line) << std::endl;
    }
    void Finish() override {
        if (next_) next_->Finish();
    }
    void AddChannel(std::string_view name, std::string_view fileName, bool timestamped) override {
        if (next_) next_->AddChannel(name, fileName, timestamped);
    }

private:
    // May be null: each call tests it, and the console echo works without it.
    std::shared_ptr<LogSink> next_;
    std::mutex lock_;
};

struct HostFolders {
    fs::path Support;
    fs::path SettingsFile;
};

// The same places as a windowed run's: everything in the documents folder
// Documents= names, else the user's folders.
HostFolders ChooseFolders(const std::vector<std::string>& words) {
    HostFolders folders;
    // An empty Documents= counts as no word and leads to the user's folders.
    if (std::optional<std::string> documents = ValueOf(words, DocumentsKey); documents && !documents->empty()) {
        folders.Support = fs::absolute(*documents) / AppDelegate::SupportFolderName;
        folders.SettingsFile = folders.Support / AppDelegate::SettingsFileName;
    } else {
        const UserFolders user = UserFolders::FromEnvironment();
        folders.Support = user.Documents / AppDelegate::SupportFolderName;
        folders.SettingsFile = user.SettingsFile();
    }
    // Folders that already exist are fine; one that cannot be made throws, which Run reports with
    // status 2. The settings file's parent is made as well because it need not lie in the support
    // folder.
    fs::create_directories(folders.Support);
    fs::create_directories(folders.SettingsFile.parent_path());
    return folders;
}

// The package folder: Content= as an installed id next to the sample, or as
// a folder; the sample without it.
fs::path ChoosePackage(const std::vector<std::string>& words) {
    fs::path bundle;
    // An empty Bundle= falls back to the default bundle. With neither, the path stays empty and
    // Content= can only name a folder.
    if (std::optional<std::string> given = ValueOf(words, BundleKey); given && !given->empty())
        bundle = fs::absolute(*given);
    else if (std::optional<std::string> found = AppShell::DefaultBundle())
        bundle = *found;
    const std::string content = ValueOf(words, ContentKey).value_or(std::string(SamplePackage));
    // Must come before the lookup: joined with an empty name, the bundle path would still be the
    // bundle folder itself and would pass as a package.
    if (content.empty())
        throw ArgumentError("Content= names no package: give an installed package's id (Content=outpost) or a "
                            "package folder (Content=content/outpost).",
                            "Content");
    // A slash marks a path: content/outpost skips the bundle. A plain outpost is sought in the
    // bundle first and only then in the current folder, so an installed id wins over a local
    // folder of the same name.
    if (!bundle.empty() && content.find('/') == std::string::npos && fs::is_directory(bundle / content))
        return bundle / content;
    if (fs::is_directory(content)) return fs::absolute(content);
    throw ArgumentError(fmt::format("Content={}: there is no such package{}.", content,
                                    bundle.empty() ? std::string() : fmt::format(" (in {})", bundle.string())),
                        "Content");
}

// std::endl flushes, so a line shows at once even when the output goes to a pipe or a file.
void Say(std::string_view text) { std::cout << text << std::endl; }

} // namespace DedicatedHostParts

bool DedicatedHostLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    using DedicatedHostParts::ValueOf;
    // The last such word decides, so on followed by off gives false. A value that is no switch
    // word counts as off here and raises no error.
    const std::optional<std::string> value = ValueOf(words, ModeKey);
    return value && ParseSwitchWord(*value).value_or(false);
}

std::span<const LaunchWord> DedicatedHostLaunch::LaunchWords() {
    // Help text only. Run passes all words on to the settings, and the server takes its values
    // from their Server section; this file itself parses only the mode word, Content, Documents
    // and Bundle.
    static constexpr std::array<LaunchWord, 10> words = {{
        {"Hosting.Dedicated", "on|off", "hosts a game without a window or a local player until SIGTERM or Ctrl-C"},
        {"Hosting.Name", "<text>", "the game's name in the players' server lists"},
        {"Hosting.Port", "<n>", "the TCP port the players join on (1234; open it in the firewall)"},
        {"Hosting.ListenAddress", "<address>", "listens on that address only (else on every network)"},
        {"Hosting.Password", "<text>", "the password players must give"},
        {"Hosting.Map", "<id>|<title>", "the map the lobby opens on (else the content's first lobby map)"},
        {"Hosting.AdvertiseOnline", "on|off", "announces the game to the online server list"},
        {"Hosting.LanBeaconAddress", "<address:port>", "where the LAN beacon answers the players' searches"},
        {"Hosting.RecordReplays", "on|off", "records the host's own replay of every match"},
        {"Content", "<id>|<folder>", "the package to host (else the sample); Documents=, Bundle= as above"},
    }};
    return words;
}

int32_t DedicatedHostLaunch::Run(const std::vector<std::string>& words) {
    using namespace DedicatedHostParts;
    HostFolders folders;
    fs::path package;
    try {
        folders = ChooseFolders(words);
        package = ChoosePackage(words);
        // Set before the settings and the content are loaded, so that code asking for the support
        // folder from then on gets the chosen one.
        PlatformPaths::SetSupportDirectoryOverride(folders.Support.string());
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        return 2;
    }
    std::vector<std::string> arguments = words;
    // The chosen settings file travels as one more launch word, added to a copy because the
    // caller's words are const.
    arguments.push_back(fmt::format("{}={}", UserSettings::PathLaunchKey, folders.SettingsFile.string()));
    // Kept so that both later exits can put the earlier sink back. The echo is installed before
    // the start, so server lines logged while it comes up reach the console too.
    const std::shared_ptr<LogSink> files = CurrentLogSink();
    InstallLogSink(std::make_shared<ConsoleEchoSink>(files));

    // Declared before the server so that it is destroyed after it, also when an exception leaves
    // this function.
    std::unique_ptr<Common::HeadlessMatchContent> content;
    std::unique_ptr<Server> server;
    HostedContent hosted;
    try {
        UserSettings& settings = InitializeSettings(LaunchArguments(arguments));
        content = std::make_unique<Common::HeadlessMatchContent>(package, &RegisterAllTypes);
        // Built around a pointer to the content's context, so the content has to outlive it.
        hosted = MakeHostedContent(&content->Context(), &Common::ContentLobbyRules::Create);
        // A copy: the dedicated flag and the map chosen below hold for this server and do not
        // change the settings object.
        ServerSettingsSection serverSettings = settings.Server;
        serverSettings.Dedicated = true;
        // The map the lobby opens on: the one the settings name (by id or
        // title), else the first of the content's lobby maps.
        if (serverSettings.Map && !serverSettings.Map->empty()) {
            serverSettings.Map = content->FindMap(*serverSettings.Map);
        } else if (hosted.Content.AvailableMapsWithFlag) {
            // An empty Map text counts as unset and also leads here. When no map carries the flag,
            // Map stays as it was.
            const std::vector<std::string> lobbyMaps = hosted.Content.AvailableMapsWithFlag(LobbyMapFlag);
            if (!lobbyMaps.empty()) serverSettings.Map = lobbyMaps.front();
        }
        const std::vector<IpEndPoint> endPoints = HostListenEndPoints(serverSettings);
        // Moves the content part out of hosted, so the lobby maps have to be read before this. The
        // checks stay behind in hosted, where the shutdown needs them.
        server = std::make_unique<Server>(endPoints, serverSettings, std::move(hosted.Content), Server::DedicatedType,
                                          Server::Options());
    } catch (const std::exception& error) {
        // Same order as the normal shutdown. The checks are missing when the failure came before
        // hosted was filled, and the server when its own construction failed; resetting an empty
        // pointer does nothing.
        if (hosted.Checks) hosted.Checks->Close();
        server.reset();
        content.reset();
        InstallLogSink(files);
        fmt::print(stderr, "veltor: the dedicated host could not start: {}\n", LocatedContentError::Describe(error));
        return 2;
    }
    std::vector<std::string> listening;
    for (const IpEndPoint& endPoint : server->ListenEndPoints()) listening.push_back(endPoint.ToString());
    // Content without a manifest is announced by its package path, with an empty version.
    const ContentManifest* manifest = content->Context().Manifest();
    Say(fmt::format("Dedicated host '{}' of {} {} listening on {}; SIGTERM or Ctrl-C stops it.",
                    server->Settings().Name,
                    manifest != nullptr ? manifest->Metadata().PrimaryText() : package.string(),
                    manifest != nullptr ? manifest->Metadata().Version() : std::string(), fmt::join(listening, ", ")));

    // This thread owns the content: the host's calls into the map cache run
    // here while the host thread waits for them.
    while (AppShell::ReceivedSignal() == 0 && server->State() != Server::StoppingState) {
        // With a 5 ms step, a call from the host thread waits about that long at most before it is
        // picked up, plus the time of the work ahead of it.
        RunDueDelayedActions();
        std::this_thread::sleep_for(OwnerStep);
    }
    // Zero means that the loop ended because the server was stopping, which gives the third text
    // below.
    const int signal = AppShell::ReceivedSignal();
    Say(fmt::format("{}: shutting down.", signal == SIGTERM  ? "SIGTERM"
                                          : signal == SIGINT ? "SIGINT"
                                                             : "The host stopped"));
    // Posted rather than called, so the host runs it on its own side; the text goes out only if a
    // validated connection is there to read it.
    server->PostAction([](Server& host) {
        if (host.AnyValidatedConnection()) host.BroadcastText(ShutdownText);
    });
    // Keeps running content work during the 300 ms, at most about 60 turns, instead of one long
    // sleep: the host thread may be waiting for this thread and could not send the notice.
    for (auto until = std::chrono::steady_clock::now() + ShutdownNoticeTime;
         std::chrono::steady_clock::now() < until;) {
        RunDueDelayedActions();
        std::this_thread::sleep_for(OwnerStep);
    }
    // The checks let a waiting host thread go before it is joined.
    if (hosted.Checks) hosted.Checks->Close();
    server->SetStopping();
    // Before the content, whose context the server's callbacks use.
    server.reset();
    content.reset();
    Say("The host has stopped.");
    // Put back last, so that what the teardown logs still reaches the console.
    InstallLogSink(files);
    return 0;
}

} // namespace Veltor::iOS
