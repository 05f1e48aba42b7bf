/*
 * Carries out start-up choices on the running engine: joining a server, opening a replay, showing
 * the menu world and switching content. A content switch is queued for the next logic step and
 * then runs SetUpContent, which shows the menu world itself if nothing else has started. The class
 * keeps no state; it works on ApplicationCore, the current settings and the current match's
 * manager.
 */
#include "Veltor.Game/Application/EngineStartupOperations.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <sys/utsname.h>

namespace Veltor {

void EngineStartupOperations::Prepare() {
    ApplicationCore::RunIsolatedActions();
    WidgetRoot::Instance().CloseAllWindows();
}

void EngineStartupOperations::DirectConnect(const std::string& text) {
    std::optional<EndpointList> target;
    if (!EndpointList::TryParse(text, target)) {
        WriteLogLine(ApplicationCore::GeneralLogChannel, fmt::format("The join text '{}' names no server.", text));
        return;
    }
    // Reached only after a successful parse, so target holds a value here.
    Connect(*target);
}

bool EngineStartupOperations::StartUnderWay() {
    FrameCommandManager* manager = CurrentFrameCommandManager();
    // A local echo connection does not count as a start, so SetUpContent may still show the menu
    // world over it.
    return manager != nullptr && !manager->Connection().IsLocalEcho();
}

void EngineStartupOperations::ShowMenuWorld() { ApplicationCore::StartFirstScreen(); }

void EngineStartupOperations::Connect(const EndpointList& target) {
    // Where a menu listens, the join goes through its windows: the connecting
    // window, then the lobby or the failure with its retry. Without one the
    // network game starts on its own.
    if (!DirectConnectRequestEvent().Empty()) {
        DirectConnectRequestEvent().Raise(target);
        return;
    }
    StartNetworkGame(target, std::nullopt, false);
}

void EngineStartupOperations::OpenFile(const std::string& path) { StartReplayFile(path); }

const ContentManifest* EngineStartupOperations::FindInstalledContent(const std::string& contentId) {
    InstalledPackages* packages = ApplicationCore::Packages();
    // Unknown packages are an error here, while IsInstalled answers false in the same state.
    if (packages == nullptr) throw InvalidOperationError("The installed packages are not known yet.");
    return packages->TryGet(contentId);
}

bool EngineStartupOperations::IsInstalled(const std::string& contentId) {
    InstalledPackages* packages = ApplicationCore::Packages();
    return packages != nullptr && packages->Contains(contentId);
}

void EngineStartupOperations::RememberContent(const std::string& contentId) {
    // Without settings the choice is dropped silently.
    if (!HasSettings()) return;
    UserSettings& settings = CurrentSettings();
    settings.Game.Mod = contentId;
    settings.Save();
}

void EngineStartupOperations::SwitchContent(const std::string& contentId, const LaunchArguments& arguments) {
    // With no callback, a failed switch is only logged.
    SetUpContentNextTick(contentId, arguments, nullptr);
}

void EngineStartupOperations::SetUpContentNextTick(const std::string& contentId, const LaunchArguments& arguments,
                                                   std::function<void()> onFailure) {
    // The lambda runs after this call has returned, so it owns copies: the references passed in
    // may be gone by then.
    QueueForNextTick([contentId, arguments = arguments.Clone(), onFailure = std::move(onFailure)] {
        SetUpContent(contentId, arguments, onFailure);
    });
}

void EngineStartupOperations::SetUpContent(const std::string& contentId, const LaunchArguments& arguments,
                                           const std::function<void()>& onFailure) {
    try {
        // If this throws, the menu world is skipped and control goes to the handler below, which
        // also receives errors from ShowMenuWorld.
        ApplicationCore::SwitchContentSetup(contentId, arguments);
        // The start of a run shows the first screen after the set-up
        // (PrepareRun); a set-up while the program runs must do so itself,
        // or the window stays black with nothing to draw.
        EngineStartupOperations operations;
        // All three must hold: content is loaded, no presenter exists yet, and no match beyond a
        // local echo is connected.
        if (ApplicationCore::Content() != nullptr && ApplicationCore::Presenter() == nullptr &&
            !operations.StartUnderWay())
            operations.ShowMenuWorld();
    } catch (const std::exception& error) {
        WriteLogError(ApplicationCore::GeneralLogChannel, error);
        // Runs outside the try block, so an exception from the callback leaves this function.
        if (onFailure) onFailure();
    }
}

std::string EngineStartupOperations::PlatformQuery(std::string_view key) {
    // An unknown key and a failed uname both give an empty string. On success the two parts are
    // joined, as in "Linux 6.1.0".
    if (key != PlatformKey) return {};
    utsname name{};
    if (uname(&name) != 0) return {};
    return fmt::format("{} {}", name.sysname, name.release);
}

} // namespace Veltor
