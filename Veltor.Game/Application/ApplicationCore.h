#pragma once

// The application core: the engine's static state from start-up to
// shutdown, run on the game thread.
//
// InitializeApplication sets the directories, the settings and the log
// channels, tries the configured platform and then the built-in headless
// one, finds the installed packages and sets up the chosen one
// (ContentSetup). ContentSetup tears the previous package down first, loads
// the content (stopping when its load screen's BeforeLoad says no), its
// fonts, maps and graphics, starts a local game and hands the launch
// arguments to the load screen's StartGame; StartFirstScreen then shows the
// shell map unless the start showed a world already. RunApplication paces logic
// steps and renders (RunFrameLoop) until an exit is requested and then
// shuts down in a fixed order. StartMap puts a world on the screen.
//
// The program fills the content runtime (rules, map caches, presentation)
// and the few hooks below before start-up; everything else is found here.

#include "Veltor.Game/Application/HeadlessPlatform.h"
#include "Veltor.Game/Application/Matches/ShellMapChoice.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Types/CreationArguments.h"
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
class CursorManager;
class ContentRuntime;
class LobbyMapRules;
class MapEntry;
class MapRules;
class EngineRunSteps;
class LaunchContext;
class PackageRegistrations;
class Disposable;
class FrameCommandManager;
class FrameConnection;
class GridMap;
class InstalledPackages;
class MillisecondClock;
class MtRandom;
class Object;
class PlatformApi;
class QuadBatchRenderer;
class BenchmarkRun;
class CommandRecord;
class GameRecord;
class MapCacheEntry;
class Server;
class SimulationWorld;
class WidgetNode;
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
    // Starts a benchmark run with this label (the report folder's name).
    static constexpr std::string_view BenchmarkKey = "Benchmark";
    // Set to "true" or "1": screenshot requests left as files in
    // <support>/Captures/Requests are served.
    static constexpr const char* CaptureRequestsVariable = "VELTOR_CAPTURE_REQUESTS";
    static constexpr std::string_view CapturesFolderName = "Captures";
    static constexpr std::string_view CaptureRequestsFolderName = "Requests";
    static constexpr std::string_view CaptureRequestExtension = ".request";
    static constexpr std::string_view CapturePrefix = "capture-";
    static constexpr int32_t CapturePollInterval = 250;
    // The notification of a saved screenshot; argument "filename".
    static constexpr std::string_view ScreenshotSavedKey = "notification-saved-screenshot";

    // The render stages' performance series, the logic tick's and the world
    // tick's within it, and one that other code fills.
    static constexpr std::string_view FrameSeries = "render";
    static constexpr std::string_view PreparationSeries = "render_prepare";
    static constexpr std::string_view WorldSeries = "render_world";
    static constexpr std::string_view InterfaceSeries = "render_widgets";
    static constexpr std::string_view PresentSeries = "render_flip";
    static constexpr std::string_view TickSeries = "tick_time";
    static constexpr std::string_view WorldTickSeries = "tick_world";
    static constexpr std::string_view BatchSeries = "batches";

    // The three standard entries of a window's arguments.
    static constexpr std::string_view WorldArgumentKey = "world";
    static constexpr std::string_view ManagerArgumentKey = "orderManager";
    static constexpr std::string_view PresenterArgumentKey = "worldRenderer";

    // The lobby commands a configured or named-map game is set up with.
    static constexpr std::string_view SessionCommandPrefix = "sync_session ";
    static constexpr std::string_view StartCommandText = "startgame";
    static constexpr std::string_view ReadyCommandText = "state Ready";
    static constexpr std::string_view SpeedCommandPrefix = "option gamespeed ";
    // The server text of a locally hosted game.
    static constexpr std::string_view LocalServerName = "Local game";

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
        // Where the watchdog keeps its run log and reports; empty: the
        // support directory.
        std::string ReportDirectory;
        // What a hosted lobby reads of a map: made on the game thread from
        // the map's record and its full rules. None: the lobby's commands
        // run without map rules.
        std::function<std::shared_ptr<const LobbyMapRules>(const MapEntry& map, std::shared_ptr<const MapRules> rules)>
            LobbyRules;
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
    static std::exception_ptr ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context, bool runShutdownHook);
    // The platform of that name: the program's factory first, then the
    // built-in headless platform; InvalidOperationError for an unknown name.
    static std::unique_ptr<PlatformApi> CreatePlatformBackend(std::string_view name);
    static void ContentSetup(const std::string& packageId, const LaunchArguments& arguments);
    // A running program's switch to that package with those launch words:
    // the run's launch context is made again for them (the old one is
    // spent), then the content is set up. InvalidOperationError when the
    // run's content was prepared by its host and another package is asked.
    static void SwitchContentSetup(const std::string& packageId, const LaunchArguments& arguments);
    // The content of the package: the installed package, or the content a
    // host prepared for the run's launch context (its manifest, storage key
    // and options, used once; InvalidOperationError for another package or
    // options used already).
    static std::unique_ptr<ContentContext> CreateContentContext(const std::string& packageId);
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
    // The same over the caller's connection in place of the local echo.
    static FrameCommandManager& StartLocalGame(std::unique_ptr<FrameConnection> connection);
    static void StartMap(const std::string& mapId, WorldKind kind);
    // The same for a map made in memory and never saved (the editor's new
    // map); ArgumentNullError without one.
    static void StartNewMap(std::unique_ptr<GridMap> map, WorldKind kind);
    // Without commands: a local game (StartLocalGame) showing the map at
    // once. Commands need the host that runs them (loading a saved game is
    // the host lobby's work), so with commands the map is hosted locally and
    // joined, and the commands are issued at the start (StartGameWithCommands).
    static void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands);
    static std::string ChooseShellMap();
    static void LoadShellMap();
    // What follows a content set-up: the shell map when the content has
    // maps to show (a map cache and shell-map candidates), otherwise the
    // menus without a world (logged).
    static void StartFirstScreen();

    // A configured game: a fresh seed, the configured map (or another one
    // still available) hosted locally and joined with the session and the
    // start command; the shell map when no map is left. A replay being
    // watched starts again from its source instead (InvalidOperationError
    // when it has none). Needs a current manager and loaded content
    // (InvalidOperationError otherwise).
    static void StartConfiguredGame();
    // Hosts a local server for the map and joins it; the commands are issued
    // on the new manager, in order, at the first CommandSignal.
    static void StartGameWithCommands(const std::string& mapId, std::vector<CommandRecord> commands);
    // The first map of the content whose title is the name, started with
    // the ready and game-speed commands; InvalidOperationError naming it
    // when there is none.
    static void StartGameOnNamedMap(const std::string& mapName);
    // Runs every clean-up step before a new game (music, queued input,
    // pending screenshots, the interface timer, the menus' input), each
    // isolated, then raises the first error.
    static void RunIsolatedActions();
    // Whether the world is the current manager's and is not being disposed.
    static bool IsCurrentManagerWorld(const SimulationWorld& world) noexcept;
    // Raised while the catch-up screen is up (its panel raises and clears
    // it): the match is fast-forwarding to its target frame.
    static bool CatchUpScreenFlag() noexcept;
    static void SetCatchUpScreenFlag(bool raised) noexcept;
    // Leaving a match: three steps, run in this order, that together
    // abandon the current match and bring the menus back. The first puts a
    // local game in place of the match's manager (releasing the shown
    // match), the second closes every window, the third shows the first
    // screen again (the shell map; nothing without loaded content).
    static void LeaveMatchReleaseGame();
    // Leaves the current game or server connection: a local game takes the
    // current manager's place, and the connection ends with the old manager.
    static void EngineDisconnect();
    static void LeaveMatchCloseWindows();
    static void LeaveMatchShowMenus();
    // The three in their order.
    static void LeaveMatchSequence();
    // Raised by StartMap before the world is built, and once a match starts.
    static Event<>& MapStarting();
    static Event<>& GameStarted();

    // Benchmark ---------------------------------------------------------------

    // The run's benchmark (null without one); it stays until ResetForTesting.
    static BenchmarkRun* Benchmark() noexcept;
    // The run reads the clock given (tests), else the steady clock.
    static void StartBenchmarkRun(const std::string& label, const MillisecondClock* clock = nullptr);
    // Starts measuring by hand; false without a run.
    static bool StartBenchmarkMeasuring();
    // A measuring run writes its report now and the loop ends; otherwise
    // nothing.
    static void ExitIfQuitPending();

    // Quit, captures, hosting, relaunch ---------------------------------------

    static void RequestExit() noexcept;
    static int32_t ExitStatus() noexcept;
    static void RequestScreenshot() noexcept;
    static void TakeScreenshot();
    // Serves the oldest screenshot request file (by name) of the request
    // folder, at most once per CapturePollInterval, when enabled.
    static void CaptureFrameIfDue();
    static void SetCaptureRequestsEnabled(bool enabled) noexcept;
    // Hosts a server for the map on this device (port chosen by the system,
    // loopback only), stopping a running one first; its addresses.
    static std::vector<std::string> StartLocalHostedServer(const std::string& map, bool dedicated);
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
    // The cursors of the loaded content, when it defines any and a window
    // shows them; null otherwise.
    static CursorManager* Cursors() noexcept;
    // The cursor each frame shows: none while hidden, else the default one.
    static void SetCursorHidden(bool hidden) noexcept;
    static constexpr std::string_view DefaultCursorName = "default";
    // The edge of the cursors' own sheet.
    static constexpr int32_t CursorSheetEdge = 256;
    static MtRandom& Random();
    static int32_t NetFrameNumber();
    static int32_t LocalFrameNumber();
    static int32_t RenderFrameCount() noexcept;
    static const std::string& EngineVersion() noexcept;

    // The current manager's connection's local client, and that client's
    // index in the game setup (0 without one). InvalidOperationError
    // without a current manager.
    static int32_t LocalClientIndex();
    static int32_t LocalClientRecordValue();
    static void RaiseManagerEvent(FrameCommandManager* manager);
    static void InvokeStaticHandlerA();
    // Opens the window with the world (or none), the current manager and
    // the presenter as its arguments.
    static std::shared_ptr<WidgetNode> OpenWindowForWorld(SimulationWorld* world, std::string_view windowId);
    // The same for the shown world, after a copy of the extra arguments;
    // ArgumentError when those hold one of the three keys.
    static std::shared_ptr<WidgetNode> OpenWindowWithArgs(std::string_view windowId,
                                                          const CreationArguments& extraArguments);
    // The content's class of that name, made with the standard arguments
    // after a copy of the extra ones; InvalidOperationError without content.
    static std::unique_ptr<Object> CreateWithStandardArgs(SimulationWorld* world, std::string_view typeName,
                                                          const CreationArguments& extraArguments);
    // The standard arguments after a copy of the extra ones.
    static CreationArguments StandardArguments(SimulationWorld* world, const CreationArguments& extraArguments);
    // The loaded content's map cache entry of the record's map (made on
    // first request); null without content maps.
    static MapCacheEntry* MapPreview(const GameRecord& record);
    static int32_t CoreSetting() noexcept;
    static void SetCoreSetting(int32_t value) noexcept;

    static Event<FrameCommandManager*>& ManagerEvent();
    static Event<FrameCommandManager*, const std::optional<std::string>&, FrameConnection*>& ConnectionStateChanged();
    static Event<>& CommandSignal();
    static Event<>& AuxiliaryEventOne();
    static Event<>& AuxiliaryEventTwo();
    static Event<>& ShutdownHook();

    // Back to the state before start-up (tests only).
    static void ResetForTesting();

private:
    // StartMap's steps around the world that makeWorld builds; the id names
    // the map in the log.
    static void
    StartWorld(const std::string& mapId,
               const std::function<std::unique_ptr<SimulationWorld>(ContentContext&, FrameCommandManager&)>& makeWorld);
};

} // namespace Veltor
