/*
 * Carries out the main menu's requests by forwarding them to the application core, the interface
 * root, the settings and the presence service. Most calls look up the current content or server at
 * the moment they run and keep nothing between calls. The exceptions are the launch commands, held
 * in launch_ once start-up completes, and one task runner for version checks that all instances
 * share. Queries without a loaded content answer quietly, while a missing settings object or a
 * server without an end point is an error.
 */
#include "Veltor.Mods.Common/UI/MainMenu/EngineMainMenuHooks.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/EngineStartupOperations.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuLaunchCommands.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuNews.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace Veltor::Common {

namespace {

// The words of what a start does once: a join, a file to open.
constexpr std::string_view LaunchWordPrefix = "Launch.";

} // namespace

// Constructor and destructor are defined here, where MainMenuLaunchCommands is a complete type:
// the header only declares it, and the unique_ptr member needs the full type to delete it.
EngineMainMenuHooks::EngineMainMenuHooks() = default;
EngineMainMenuHooks::~EngineMainMenuHooks() = default;

namespace EngineMainMenuHooksDetail {

// Made on the first version check and kept until the program ends, so a check does not depend on
// the menu that asked for it staying open.
WebTaskRunner& VersionCheckRunner() {
    static WebTaskRunner runner(1);
    return runner;
}

} // namespace EngineMainMenuHooksDetail

bool EngineMainMenuHooks::IsResponsiveLayoutEnabled() { return CompactLayoutSwitch::InUse(); }

CurrentScreen EngineMainMenuHooks::ReadScreen() { return CurrentScreen::Read(); }

// The namespace must be spelled out: the bare name would find this method itself and recurse
// without end.
void EngineMainMenuHooks::QueueForNextTick(Action action) { Veltor::QueueForNextTick(std::move(action)); }

void EngineMainMenuHooks::AfterWindowChange() { (void)WidgetRoot::Instance().ResendLastMouseMove(); }

void EngineMainMenuHooks::OpenWindow(std::string_view windowId, WidgetArgs& args) {
    WidgetRoot::Instance().OpenWindow(windowId, args);
}

void EngineMainMenuHooks::OpenGameWindow(std::string_view windowId, WidgetArgs& args) {
    ApplicationCore::OpenWindowWithArgs(windowId, args);
}

// Builds the new start's words in three layers, later ones replacing earlier ones: this run's
// words, then the caller's, then the module id.
void EngineMainMenuHooks::ReinitializeWithModule(const std::string& moduleId, const LaunchArguments& arguments) {
    // The words this run was started with (its folders and settings), less
    // what the start did once (a join, a replay), under the given ones.
    LaunchArguments words;
    // Without settings there are no earlier words to carry over, and the start goes on with the
    // given ones alone.
    if (HasSettings())
        for (const auto& [key, value] : CurrentSettings().Launch())
            if (!std::string_view(key).starts_with(LaunchWordPrefix)) words.Set(key, value);
    for (const auto& [key, value] : arguments) words.Set(key, value);
    // Set last, so that neither the old words nor the given ones can name another package than
    // moduleId.
    words.Set(std::string(ApplicationCore::PackageKey), moduleId);
    // A content that fails to set up leaves no menu behind: the one that ran
    // comes back.
    const std::string running = ApplicationCore::Content() != nullptr ? ApplicationCore::Content()->PackageId() : "";
    // The callback holds copies of both values, since the locals of this call may be gone when it
    // runs. With "a" running and "b" asked for, a failure queues "a" again; when "a" itself was
    // asked for, or nothing ran before, there is nothing to go back to. The way back is queued for
    // the next tick rather than run inside the failing set-up.
    EngineStartupOperations::SetUpContent(moduleId, words, [running, words] {
        if (!running.empty() && running != words.GetValue(ApplicationCore::PackageKey, ""))
            EngineStartupOperations::SetUpContentNextTick(running, words, nullptr);
    });
}

void EngineMainMenuHooks::EngineDisconnect() { ApplicationCore::EngineDisconnect(); }

// The join target is read back from the server after the start, because the server knows the
// address and port it listens on. With several end points the first one is used.
EndpointList EngineMainMenuHooks::StartLocalHostedServer(const std::string& mapId) {
    (void)ApplicationCore::StartLocalHostedServer(mapId, false);
    Server* server = ApplicationCore::HostedServer();
    // No server and a server without end points both give an empty list, so the one check below
    // covers both; front() on an empty list would be undefined.
    const std::vector<IpEndPoint> endPoints = server != nullptr ? server->ListenEndPoints() : std::vector<IpEndPoint>();
    if (endPoints.empty()) throw InvalidOperationError("The local server listens nowhere.");
    return EndpointList::CreateSingle(endPoints.front().Address().ToString(), endPoints.front().Port());
}

// Sets the state and returns at once, without waiting for the server to end.
void EngineMainMenuHooks::StopLocalHostedServer() {
    if (Server* server = ApplicationCore::HostedServer()) server->SetState(Server::StoppingState);
}

void EngineMainMenuHooks::Connect(const EndpointList& target, const std::string& password, Action onConnect,
                                  Action onAbort) {
    ConnectingPanel::OpenPanelWithCallback(target, password, std::move(onConnect), std::move(onAbort));
}

void EngineMainMenuHooks::StartMapEditor(const std::string& mapId) {
    // A new map's dialog starts the editor on the map it saved before it
    // hands the map on: starting again would throw that world away while
    // its start is still being handled.
    const WorldRenderer* presenter = ApplicationCore::Presenter();
    const SimulationWorld* shown = presenter != nullptr ? &presenter->World() : nullptr;
    // All the conditions must hold to skip the start: the same map shown in another kind of world,
    // or a world without a map, still starts the editor.
    if (shown != nullptr && shown->Kind() == WorldKind::MapEditing && shown->Map() != nullptr &&
        shown->Map()->Uid == mapId)
        return;
    ApplicationCore::StartMap(mapId, WorldKind::MapEditing);
}

void EngineMainMenuHooks::ReportPresence(PresenceState state) {
    if (RichPresenceService::GetShared() != nullptr) RichPresenceService::SetState(state, {});
}

void EngineMainMenuHooks::QuitGame() { ApplicationCore::RequestExit(); }

bool EngineMainMenuHooks::DefinesWindow(std::string_view windowId) {
    // A missing loader, or one that is not a LayoutRegistry, gives null here, and the window then
    // counts as not defined.
    const auto* layouts = dynamic_cast<const LayoutRegistry*>(WidgetRoot::Instance().Loader());
    return layouts != nullptr && layouts->Definitions().Contains(std::string(windowId));
}

// Without a content nothing runs and the launch command stays in the settings. A further call
// would replace launch_ and destroy the previous commands object.
void EngineMainMenuHooks::StartupCompleted(MainMenuPanel& panel) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) return;
    // The object keeps a reference to the panel and the context one to the content, so both must
    // outlive its use.
    launch_ = std::make_unique<MainMenuLaunchCommands>(
        panel, MainMenuLaunchCommands::ContextOf(*content, Settings(), panel.SecondArgument()));
    launch_->RunLaunchCommand();
}

std::unique_ptr<MainMenuNews> EngineMainMenuHooks::MakeNews(const WebServicesSection& webServices) {
    MainMenuNews::Source source;
    source.Address = webServices.NewsAddress;
    source.CacheFileName = webServices.NewsCacheFile;
    // The id and version stay at their defaults without a content or manifest; the news object is
    // made all the same, from the section's address and cache file.
    if (ContentContext* content = ApplicationCore::Content()) {
        if (const ContentManifest* manifest = content->Manifest()) {
            source.ContentId = manifest->Id();
            source.ContentVersion = manifest->Metadata().Version();
        }
    }
    return std::make_unique<MainMenuNews>(std::move(source));
}

void EngineMainMenuHooks::StartReplay(const std::filesystem::path& path) { StartReplayFile(path); }

void EngineMainMenuHooks::StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) {
    ApplicationCore::StartMapOnLocalGame(mapId, std::move(commands));
}

bool EngineMainMenuHooks::StoredGamesSupported() {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) return false;
    // With the error code, a folder that cannot be examined answers false instead of throwing, so
    // asking never breaks the menu.
    std::error_code error;
    return std::filesystem::is_directory(SavedGameBrowserPanel::SourceOf(*content).Folder, error) && !error;
}

// The check needs the manifest, so nothing starts without one and the section is left as it was.
void EngineMainMenuHooks::StartVersionCheck(WebServicesSection& webServices) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr || content->Manifest() == nullptr) return;
    SixTextDefaults::StartCheck(webServices.VersionCheck(), true, EngineMainMenuHooksDetail::VersionCheckRunner(),
                                SixTextDefaults::CheckClients(), BuildVersion::Text(), *content->Manifest());
}

MtRandom& EngineMainMenuHooks::CosmeticRandom() { return ApplicationCore::Random(); }

// Throws rather than returning a fallback, so SaveSettings, which goes through here, fails in the
// same way before the settings exist.
UserSettings& EngineMainMenuHooks::Settings() {
    if (!HasSettings()) throw InvalidOperationError("The main menu needs the user settings.");
    return CurrentSettings();
}

void EngineMainMenuHooks::SaveSettings() { Settings().Save(); }

} // namespace Veltor::Common
