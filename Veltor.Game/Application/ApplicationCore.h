#pragma once

// The application core: the engine's static state from start-up to
// shutdown, run on the game thread.
//
// InitializeApplication sets the directories, the settings and the log
// channels, tries the configured platform and then the built-in headless
// one, finds the installed packages and sets up the chosen one
// (ContentSetup). ContentSetup tears the previous package down first, loads
// the content, its fonts, maps and graphics, and starts a local game;
// StartFirstScreen then shows the shell map. RunApplication paces logic
// steps and renders (RunFrameLoop) until an exit is requested and then
// shuts down in a fixed order. StartMap puts a world on the screen.
//
// The program fills the content runtime (rules, map caches, presentation)
// and the few hooks below before start-up; everything else is found here.

#include "Veltor.Game/Application/HeadlessPlatform.h"
#include "Veltor.Game/Application/ShellMapChoice.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentContext;
class ContentRuntime;
class EngineRunSteps;
class LaunchContext;
class PackageRegistrations;
class Disposable;
class FrameCommandManager;
class FrameConnection;
class InstalledPackages;
class MtRandom;
class PlatformApi;
class QuadBatchRenderer;
class Server;
class WorldRenderer;
class ServerSettingsSection;

class ApplicationCore {
public:
    static constexpr int32_t RunningStatus = std::numeric_limits<int32_t>::max();

    // Launch argument keys.
    static constexpr std::string_view EngineDirectoryKey = "EngineDir";
    static constexpr std::string_view SupportDirectoryKey = "SupportDir";
    // A package id, or the folder of one package.
    static constexpr std::string_view PackageKey = "Mod";
    // Package search folders, separated by ','.
    static constexpr std::string_view SearchPathsKey = "ContentRoot";
    static constexpr std::string_view RelaunchProgramKey = "Relaunch";
    // A path under which the launched package is registered for this run.
    static constexpr std::string_view RegistrationKey = "Register";

    static constexpr std::string_view GraphicsLogChannel = "graphics";
    static constexpr std::string_view GeneralLogChannel = "debug";
    static constexpr std::string_view PerfLogChannel = "perf";
    static constexpr std::string_view DevelopmentVersion = "{DEV_VERSION}";
    static constexpr std::string_view VersionFileName = "VERSION";
    static constexpr std::string_view PackagesFolderName = "mods";
    static constexpr std::string_view NoPackageMessage =
        "No content package was given: name one with Mod=<id> or Mod=<folder>.";
    static constexpr std::string_view NoPlatformMessage = "No platform could be initialised.";
    static constexpr int32_t UiTickInterval = 40;

    // What the program provides before start-up.
    struct Hooks {
        // The subsystems built on loaded content; kept for the whole run.
        std::shared_ptr<ContentRuntime> Runtime;
        // The content's maps as shell-map candidates; none: those of the
        // content's MapCache (ShellMapCandidatesOf).
        std::function<std::vector<ShellMapCandidate>(ContentContext& content)> ShellMaps;
        // Platforms by name, asked before the built-in headless one.
        std::function<std::unique_ptr<PlatformApi>(std::string_view name)> BackendFactory;
        // Runs once the first screen is up, right before the frame loop of a
        // host entry run.
        std::function<void()> BeforeLoop;
    };
    static void Configure(Hooks hooks);

    // Start-up -----------------------------------------------------------------

    // Start-up without a context: builds the run's launch context from the
    // arguments and publishes it as the pending one.
    static void InitializeApplication(const LaunchArguments& arguments);
    // Start-up with a context (or none, as above); result receives the
    // context made here, none when one was given.
    static void InitializeApplication(const LaunchArguments& arguments, std::shared_ptr<LaunchContext> context,
                                      std::shared_ptr<LaunchContext>& result);
    static void InitializeApplicationEntry(const LaunchArguments& arguments,
                                           const std::shared_ptr<LaunchContext>& context);
    // A context over the default storage, prepared with the current
    // settings (the defaults before there are any).
    static std::shared_ptr<LaunchContext> CreateLaunchContext(const LaunchArguments& arguments,
                                                              const std::string& packageId,
                                                              const std::vector<std::string>& searchPaths,
                                                              const std::vector<std::string>& explicitPaths);
    // The pending context's arguments when it has any, else these.
    static LaunchArguments ResolveLaunchArguments(const LaunchArguments& arguments);
    // The steps the host entry drives (HostEntry::RunWithArguments).
    static EngineRunSteps& RunSteps();
    // What start-up (or ContentSetup) does before the loop of a host entry
    // run: the first screen, then the BeforeLoop hook.
    static void PrepareRun();
    // Takes the run's long-lived objects out of their slots and releases
    // them, every step even when one fails; the first error, or null. The
    // shutdown hook runs only with runShutdownHook. NullReferenceError (as
    // the returned error) for no context.
    static std::exception_ptr ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context,
                                                   bool runShutdownHook);
    // The platform of that name: the program's factory first, then the
    // built-in headless platform; InvalidOperationError for an unknown name.
    static std::unique_ptr<PlatformApi> CreatePlatformBackend(std::string_view name);
    static void ContentSetup(const std::string& packageId, const LaunchArguments& arguments);
    // Releases the previous package's objects, every step even when one
    // fails; the first error, or null.
    static std::exception_ptr TearDownLoadedState();

    // Frame loop, logic and render ------------------------------------------

    static int32_t RunApplication();
    static int32_t RunApplicationLoopOnly();
    static void LogicTick();
    static void TickManager(FrameCommandManager& manager);
    static void RenderFrame();
    static void Shutdown();

    // Worlds ---------------------------------------------------------------

    // StartLocalGame of the match starts, after a shown match world of the
    // current manager was released.
    static FrameCommandManager& StartLocalGame();
    static void StartMap(const std::string& mapId, WorldKind kind);
    static void StartMapOnLocalGame(const std::string& mapId);
    static std::string ChooseShellMap();
    static void LoadShellMap();
    // What follows a content set-up: the shell map when the content has
    // maps to show (a map cache and shell-map candidates), otherwise the
    // menus without a world (logged).
    static void StartFirstScreen();

    // Quit, captures, hosting, relaunch ---------------------------------------

    static void RequestExit() noexcept;
    static int32_t ExitStatus() noexcept;
    static void RequestScreenshot() noexcept;
    static void TakeScreenshot();
    // Stops the hosted server (its loop ends and its threads are joined).
    static void SignalHostedServer();
    // Hosts a server for the settings, stopping a running one first; the
    // addresses it listens on.
    static std::vector<std::string> StartHostedServer(const ServerSettingsSection& settings);
    // Starts a program (RelaunchProgram first, when set, with the program as
    // its first argument) with the arguments as an argument vector, no
    // shell; on success the frame loop ends. False (and onFailure) when it
    // could not be started or ended at once.
    static bool RelaunchWithPackage(const std::string& program, std::vector<std::string> arguments,
                                    const std::vector<std::string>* extraArguments,
                                    const std::function<void()>& onFailure);
    // Runs each step; keeps the first error.
    static void RunCatching(const std::function<void()>& action, std::exception_ptr& firstError) noexcept;

    // Facade ----------------------------------------------------------------

    static ContentContext* Content() noexcept;
    static FrameCommandManager* CurrentManager() noexcept;
    // The shown world's presenter, or null.
    static WorldRenderer* Presenter() noexcept;
    static InstalledPackages* Packages() noexcept;
    static PackageRegistrations* Registrations() noexcept;
    static Server* HostedServer() noexcept;
    static MtRandom& Random();
    static int32_t NetFrameNumber();
    static int32_t LocalFrameNumber();
    static int32_t RenderFrameCount() noexcept;
    static const std::string& EngineVersion() noexcept;

    static Event<FrameCommandManager*>& ManagerEvent();
    static Event<FrameCommandManager*, const std::optional<std::string>&, FrameConnection*>& ConnectionStateChanged();
    static Event<>& CommandSignal();
    static Event<>& AuxiliaryEventOne();
    static Event<>& AuxiliaryEventTwo();
    static Event<>& ShutdownHook();

    // Back to the state before start-up (tests only).
    static void ResetForTesting();
};

} // namespace Veltor
