/*
 * Carries the engine through its whole life: start-up, content set-up, the steps of the frame
 * loop, worlds, hosted servers and teardown. The state sits in one CoreSlots object that the
 * static ApplicationCore methods and the local helpers reach through State().
 * InitializeApplication settles paths, settings and a launch context, brings up a platform and
 * ends in ContentSetup, which takes down what was loaded, opens the package and starts a local
 * game. StartWorld then swaps the shown world, while LogicTick and RenderFrame, driven through
 * CoreLoopDriver, advance and draw it. Teardown steps go through RunCatching, so a failing step
 * does not stop the later ones and the first error is the one kept.
 */
#include "Veltor.Game/Application/ApplicationCore.h"

#include "Veltor.Game/Application/MissingPackageError.h"
#include "Veltor.Game/Application/Performance/BenchmarkRun.h"
#include "Veltor.Game/Application/Matches/ConnectionRegistry.h"
#include "Veltor.Game/Application/Matches/CoreCommandHost.h"
#include "Veltor.Game/Application/Diagnostics/CrashReport.h"
#include "Veltor.Game/Application/EngineLogChannels.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/FrameLoop/FrameLoop.h"
#include "Veltor.Game/Application/FrameLoop/FrameLoopChoices.h"
#include "Veltor.Game/Application/FrameLoop/FrameLoopDriver.h"
#include "Veltor.Game/Application/HostedContent.h"
#include "Veltor.Game/Application/Launch/HostEntry.h"
#include "Veltor.Game/Application/Launch/LaunchContext.h"
#include "Veltor.Game/Application/Launch/LaunchPackage.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Application/Launch/PackageRegistrations.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Application/Launch/ProcessLaunch.h"
#include "Veltor.Game/Application/ScreenshotPaths.h"
#include "Veltor.Game/Application/Performance/TotalTimeScope.h"
#include "Veltor.Game/Application/Diagnostics/WatchdogThread.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/Dispatchers/GameThreadDispatcher.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/HostOptions/PreparedContent.h"
#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentMapStatusChecks.h"
#include "Veltor.Game/Graphics/Interface/CursorManager.h"
#include "Veltor.Game/Graphics/Interface/CursorSet.h"
#include "Veltor.Game/Graphics/GraphicsCaches.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/HostListenEndPoints.h"
#include "Veltor.Game/Hosting/LobbyMapRules.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerAdvertisingSection.h"
#include "Veltor.Game/Hosting/ServerExtensionsSection.h"
#include "Veltor.Game/Input/QueuedInputHandler.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Network/Commands/CommandNameDispatcher.h"
#include "Veltor.Game/Network/Sync/DesyncReport.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/PeriodicTimer.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/MatchStartTime.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Application/KeyBindings/KeyBindingRegistry.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Diagnostics/TraceScopeHandle.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Veltor {
namespace {

// Map starts show in stall reports under their own category.
constexpr TraceCategory MapStartTraceCategory = static_cast<TraceCategory>(2);

// The performance series each render frame turns into samples.
constexpr std::array<std::string_view, 7> FrameTickedSeries = {
    ApplicationCore::FrameSeries, ApplicationCore::TickSeries,      ApplicationCore::WorldTickSeries,
    ApplicationCore::WorldSeries, ApplicationCore::InterfaceSeries, ApplicationCore::PresentSeries,
    ApplicationCore::BatchSeries};

// Upper and lower case count as the same: "TRUE", "True" and "1" switch captures on. An unset
// variable or other text, such as "yes" or a "1" with a space after it, leaves them off.
bool CaptureRequestsFromEnvironment() {
    const char* value = std::getenv(ApplicationCore::CaptureRequestsVariable);
    if (value == nullptr) return false;
    std::string text(value);
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can have for bytes beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true" || text == "1";
}

// Owns what the engine keeps between calls; the accessors hand out borrowed pointers. The disposal
// helpers move a pointer out of its slot before they dispose the object, so code that runs during
// the disposal finds the slot empty already. The atomic members can be set from another thread;
// the others have no lock of their own.
struct CoreSlots {
    // Filled by Configure. Content cannot be opened without Runtime, while BackendFactory,
    // ShellMaps and BeforeLoop are optional and are tested before they are called.
    ApplicationCore::Hooks Hooks;
    std::string EngineVersion;
    // The renderer and the sound player are constructed with a reference to this object, so the
    // end of a run uninstalls both before it clears the slot.
    std::unique_ptr<PlatformApi> Backend;
    // Made by the backend in InitializePlatform. The release helpers move it out before calling
    // Dispose, so a second release finds nothing to do.
    std::unique_ptr<Disposable> ServiceHandle;
    std::unique_ptr<InstalledPackages> Packages;
    std::unique_ptr<PackageRegistrations> Registrations;
    // Set from the launch arguments when they name a program. RelaunchWithPackage then starts that
    // program and passes it the wanted one as its first argument.
    std::optional<std::string> RelaunchProgram;
    // The owning slot. CoreState().Content holds a borrowed pointer to the same object, and both
    // are cleared together before the content is disposed.
    std::unique_ptr<ContentContext> Content;
    // The loaded content's key bindings, the current lookup while it lives.
    std::shared_ptr<KeyBindingRegistry> KeyBindings;
    // Made by the first StartWorld and reused by the worlds after it. It refers to the renderer,
    // so it is released just before the renderer is uninstalled.
    std::unique_ptr<RendererWorldTarget> WorldTarget;
    // Owns the shown world as well as the view of it. An empty slot means that no world is on
    // screen, which is what ShownWorld() reports as null.
    std::unique_ptr<WorldRenderer> Presenter;
    ViewSizeDefaults ViewDefaults;
    std::unique_ptr<Server> HostedServer;
    // The hosted server's map checks, closed before it is stopped.
    std::shared_ptr<ContentMapStatusChecks> HostedMapChecks;
    // Made by TickManager when it finds the slot empty. Clearing the slot therefore restarts the
    // interface's timing from the next tick.
    std::unique_ptr<PeriodicTimer> UiTimer;
    std::unique_ptr<CursorManager> Cursors;
    std::atomic<bool> CursorHidden{false};
    // Counts the frames begun, not the frames finished: RenderFrame raises it before drawing. The
    // watchdog's status and the benchmark samples carry this number.
    int32_t RenderFrameCount = 0;
    // A flag and not a counter: several requests between two frames give one picture.
    std::atomic<bool> ScreenshotRequested{false};
    std::atomic<bool> CatchUpScreenRaised{false};
    // The environment is read once, when the state is first built. After that the value changes
    // through SetCaptureRequestsEnabled or ResetForTesting.
    std::atomic<bool> CaptureRequestsEnabled{CaptureRequestsFromEnvironment()};
    // The clock time, in milliseconds, before which the request folder is not looked at again.
    // Zero makes the next frame that shows a world look at once.
    int64_t NextCaptureTime = 0;
    std::unique_ptr<BenchmarkRun> Benchmark;
    std::atomic<int32_t> CoreSetting{0};
    CoreCommandHost CommandHost;
    // The window's events wait here for the next logic step.
    InputActionQueue InputQueue;
    // Has to stay declared after InputQueue: members are built in the order of their declaration,
    // and this one takes a reference to the queue.
    QueuedInputHandler Input{InputQueue, WidgetRoot::Instance()};
};

// Built at the first call, which C++ makes thread-safe, so code that runs during static
// initialisation can use it too. That guarantee covers the construction, not later access to the
// members.
CoreSlots& State() {
    static CoreSlots state;
    return state;
}

// One generator serves the choice of the shell map, the seeds of matches and the public Random(),
// so each draw changes what the next caller gets. The seed is the steady clock's tick count at
// first use, cut to 32 bits, so sequences differ between runs.
MtRandom& CoreRandom() {
    static MtRandom random(static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

// What start-up found: shown on the console when details are asked for, and
// in the general log always.
void Console(const std::string& line) { WriteConsoleDetail(line); }

// Runs near the start of ContentSetup, so handlers put on these events before a set-up are lost by
// it. MapStarting, GameStarted, ShutdownHook and AuxiliaryEventTwo are not touched here and keep
// their handlers from one content to the next.
void ResetDefaultHandlers() {
    // Each event keeps one do-nothing handler so that raising never finds it empty.
    ApplicationCore::CommandSignal().Clear();
    ApplicationCore::CommandSignal().Add([] {});
    ApplicationCore::ConnectionStateChanged().Clear();
    ApplicationCore::ConnectionStateChanged().Add(
        [](FrameCommandManager*, const std::optional<std::string>&, FrameConnection*) {});
    ApplicationCore::AuxiliaryEventOne().Clear();
    ApplicationCore::AuxiliaryEventOne().Add([] {});
    ApplicationCore::ManagerEvent().Clear();
    ApplicationCore::ManagerEvent().Add([](FrameCommandManager*) {});
}

// Takes the first line of the version file and strips carriage returns and spaces from its end, so
// a line "1.4 " that ends in "\r\n" becomes "1.4". A missing file and a blank first line are
// treated alike: the build's version text comes next, then the development name.
std::string ReadVersion() {
    std::ifstream file(std::filesystem::path(PlatformPaths::EngineDirectory()) / ApplicationCore::VersionFileName);
    std::string version;
    if (file) std::getline(file, version);
    while (!version.empty() && (version.back() == '\r' || version.back() == ' ')) version.pop_back();
    if (!version.empty()) return version;
    // Without a version file, the version the build stamped into the program.
    version = BuildVersion::Text();
    return version.empty() ? std::string(ApplicationCore::DevelopmentVersion) : version;
}

// Disposes and clears the three objects of a platform candidate, logging
// each failure on the graphics channel.
void ReleasePlatformObjects(CoreSlots& state) {
    // Catches what derives from std::exception, logs it and goes on, so that a renderer which
    // fails to release does not leave the sound player and the service handle behind.
    auto guarded = [](const char* what, const std::function<void()>& release) {
        try {
            release();
        } catch (const std::exception& error) {
            WriteLogLine(ApplicationCore::GraphicsLogChannel,
                         fmt::format("Releasing the {} failed: {}", what, error.what()));
        }
    };
    guarded("renderer", [&] {
        // The world target was constructed with a reference to the renderer, so it goes first.
        state.WorldTarget.reset();
        QuadBatchRenderer::Uninstall();
    });
    guarded("sound player", [] { SoundPlayer::Uninstall(); });
    guarded("platform service", [&] {
        // The local pointer owns the handle from here on: if Dispose throws, the handle is still
        // destroyed and the slot stays empty.
        std::unique_ptr<Disposable> handle = std::move(state.ServiceHandle);
        if (handle) handle->Dispose();
    });
}

// The same three at shutdown, each isolated: the sound player, the service
// handle, the renderer.
void ReleasePlatformSteps(CoreSlots& state, std::exception_ptr& first) {
    // Errors are collected in first and not logged, which lets the caller finish the whole
    // shutdown before it reports one.
    ApplicationCore::RunCatching([] { SoundPlayer::Uninstall(); }, first);
    ApplicationCore::RunCatching(
        [&] {
            std::unique_ptr<Disposable> handle = std::move(state.ServiceHandle);
            if (handle) handle->Dispose();
        },
        first);
    ApplicationCore::RunCatching(
        [&] {
            state.WorldTarget.reset();
            QuadBatchRenderer::Uninstall();
        },
        first);
}

// Tries the platform named in the settings, then the headless one. The empty last entry ends the
// list: reaching it throws NoPlatformMessage, so the loop is left by a return or an exception. An
// empty name in the settings throws in the same way at the first entry.
void InitializePlatform(CoreSlots& state) {
    UserSettings& settings = CurrentSettings();
    const std::string candidates[] = {settings.Game.Platform, std::string(HeadlessPlatform::Name), std::string()};
    for (const std::string& name : candidates) {
        if (name.empty()) throw InvalidOperationError(std::string(ApplicationCore::NoPlatformMessage));
        // The settings follow the candidate being tried, so after a fallback they name the
        // platform in use. The candidates are copies made before the loop, and this write does not
        // alter them.
        settings.Game.Platform = name;
        try {
            std::unique_ptr<PlatformApi> backend = ApplicationCore::CreatePlatformBackend(name);
            QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(*backend, settings.Graphics));
            SoundPlayer::Install(std::make_unique<SoundPlayer>(*backend, settings.Sound));
            state.ServiceHandle = backend->CreateServiceHandle();
            // Stored last, once the objects that use the backend stand. Moving the pointer does
            // not move the object, so the references that the renderer and the sound player
            // received stay valid.
            state.Backend = std::move(backend);
            return;
        } catch (const std::exception& error) {
            WriteLogLine(ApplicationCore::GraphicsLogChannel, error.what());
            Console(fmt::format("The platform '{}' could not be initialised; trying the next one.", name));
            ReleasePlatformObjects(state);
        }
    }
}

// A run's content is its launch context's package; nothing else is set up
// while that context is pending.
void RequireLaunchContextPackage(const std::string& packageId) {
    // Without a pending context every id passes, even an empty one, which ContentSetup rejects
    // itself a few steps later.
    std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext();
    if (pending && pending->PackageId() != packageId)
        throw InvalidOperationError(fmt::format("The content package '{}' does not match the launch context's '{}'.",
                                                packageId, pending->PackageId()));
}

// What a crash report says about the running engine.
void InstallCrashFacts() {
    // The callbacks below capture nothing and ask State() when they are called. A report thus
    // tells of the content and the map of that moment, and no callback holds a pointer that a
    // content switch could leave dangling.
    CrashReport::Facts facts;
    facts.EngineVersion = []() -> std::optional<std::string> {
        const std::string& version = State().EngineVersion;
        if (version.empty()) return std::nullopt;
        return version;
    };
    facts.Content = []() -> std::optional<std::string> {
        ContentContext* content = State().Content.get();
        if (content == nullptr || content->Manifest() == nullptr) return std::nullopt;
        return fmt::format("{} {}", content->PackageId(), content->Manifest()->Metadata().Version());
    };
    facts.Map = []() -> std::optional<std::string> {
        WorldRenderer* presenter = State().Presenter.get();
        if (presenter == nullptr || presenter->World().Map() == nullptr) return std::nullopt;
        const GridMap& map = *presenter->World().Map();
        // The title alone can be shared by several maps, so the identifier is added where the map
        // has one.
        if (map.Uid) return fmt::format("{} ({})", map.Title, *map.Uid);
        return map.Title;
    };
    CrashReport::SetFacts(std::move(facts));
    // Match records name the content they were played with.
    GameRecord::SetSourceProvider([]() -> std::optional<StorageKey> {
        ContentContext* content = State().Content.get();
        if (content == nullptr) return std::nullopt;
        return content->Storage();
    });
}

// The world on screen can belong to another manager than the current one, as with a shell map that
// stays visible behind a lobby. Code that means the current match's world has to ask the manager
// instead.
SimulationWorld* ShownWorld() {
    WorldRenderer* presenter = State().Presenter.get();
    return presenter != nullptr ? &presenter->World() : nullptr;
}

// Without a top window the comparison below spares nothing, and all the children of the root are
// removed.
void RemoveRootWidgetsBelowTopWindow() {
    WidgetRoot& ui = WidgetRoot::Instance();
    const std::shared_ptr<WidgetNode> window = ui.TopWindow();
    // The children are collected first because RemoveChild changes the very list that the loop
    // above it walks.
    std::vector<WidgetNode*> others;
    for (const std::shared_ptr<WidgetNode>& child : ui.Root().Children())
        if (child != window) others.push_back(child.get());
    for (WidgetNode* child : others) ui.Root().RemoveChild(child);
}

// Takes the presenter out of its slot and disposes it (with its world),
// after the current manager let go of that world.
void DisposePresenter() {
    CoreSlots& state = State();
    // An editor's panels and its view hold the world they edit: the widgets
    // it put at the root go before it does. The top window (the dialog or
    // menu whose button left the editor) stays until the next world opens
    // its own, or the windows close.
    if (state.Presenter && state.Presenter->World().Kind() == WorldKind::MapEditing) RemoveRootWidgetsBelowTopWindow();
    // Emptied before Dispose runs, so that ShownWorld() answers null during the disposal and a
    // repeated call returns at the next line.
    std::unique_ptr<WorldRenderer> presenter = std::move(state.Presenter);
    if (!presenter) return;
    // Only a manager that still points at this world is told to let go; one that has moved on to
    // another world keeps it. The comparison has to come before Dispose, while the presenter's
    // world can still be asked for.
    if (CurrentFrameCommandManager() != nullptr && CurrentFrameCommandManager()->World() == &presenter->World())
        CurrentFrameCommandManager()->SetWorld(nullptr);
    presenter->Dispose();
}

// A loss of synchronisation leaves a report with this run's player and
// content.
void InstallDesyncReport(FrameCommandManager& manager) {
    // The hook belongs to one manager and refers to it, so each newly made manager needs its own
    // call. Player name, title and version are looked up when the callback runs, not here, and
    // they stay empty where settings or content are absent.
    manager.SetDesyncReportHook(DesyncReport::MakeHook([&manager]() {
        std::string player = HasSettings() ? CurrentSettings().Player.Name : std::string();
        std::string title;
        std::string version;
        if (ContentContext* content = State().Content.get(); content != nullptr && content->Manifest() != nullptr) {
            title = content->Manifest()->Metadata().PrimaryText();
            version = content->Manifest()->Metadata().Version();
        }
        return DesyncReport::EnvironmentOf(manager, std::move(player), std::move(title), std::move(version));
    }));
}

// What the engine's managers know of a map: what the loaded content's map
// cache holds of it (it keeps no download progress), nothing without content.
std::optional<FrameCommandManager::MapLocalState> LoadedContentMapState(const std::string& mapId) {
    // ContentSetup registers this function by its address. As it asks State() anew each time, it
    // answers with nothing after a teardown and does not reach into content that is gone.
    ContentContext* content = State().Content.get();
    ContentMapCache* maps = content != nullptr ? content->MapCache() : nullptr;
    std::optional<int32_t> status = maps != nullptr ? maps->StatusSnapshot(mapId) : std::nullopt;
    if (!status) return std::nullopt;
    return FrameCommandManager::MapLocalState{*status, 0};
}

// Also stores the map checks in their slot, so that StopHostedServer can close them later. Call it
// after StopHostedServer, as both server starts do: otherwise the checks of the earlier server
// would be replaced without having been closed.
HostContent CurrentHostContent() {
    HostedContent hosted = MakeHostedContent(State().Content.get(), State().Hooks.LobbyRules);
    State().HostedMapChecks = std::move(hosted.Checks);
    return std::move(hosted.Content);
}

// Stops the hosted server (its threads are joined) before another one
// takes its port.
void StopHostedServer() {
    // A host thread waiting for this thread's map checks lets go first.
    if (std::shared_ptr<ContentMapStatusChecks> checks = std::move(State().HostedMapChecks)) checks->Close();
    // The server object is destroyed when this function returns, after it was told to stop. With
    // no server running nothing happens, so callers need not test first.
    std::unique_ptr<Server> previous = std::move(State().HostedServer);
    if (previous) previous->SetStopping();
}

void DisposeCursors(CoreSlots& state) {
    std::unique_ptr<CursorManager> cursors = std::move(state.Cursors);
    if (cursors) cursors->Dispose();
}

// The cursors of content that defines any, shown in the renderer's window.
void CreateCursors(CoreSlots& state, ContentContext& content) {
    // The cursor slot stays empty without a renderer, with graphics of another kind or with no
    // cursor sequences, and the code that uses the slot tests it for that reason. The manager
    // receives a pointer to the renderer's window, so the teardown paths dispose the cursors
    // before the renderer.
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    const auto* caches = TypeCast<GraphicsCaches>(content.ContentGraphics().get());
    if (renderer == nullptr || caches == nullptr || caches->Cursors() == nullptr ||
        caches->Cursors()->Sequences().Empty())
        return;
    state.Cursors =
        caches->CreateCursorManager(ApplicationCore::CursorSheetEdge, CurrentSettings().Graphics, &renderer->Window());
}

void SetCurrentCursor(std::optional<std::string_view> name) {
    if (CursorManager* cursors = State().Cursors.get()) cursors->SetCursor(name);
}

// Where this program's own player joins the server: over loopback where it
// listens on every network.
std::vector<std::string> ListenAddresses(const Server& server) {
    std::vector<std::string> addresses;
    for (const IpEndPoint& endPoint : server.ListenEndPoints())
        addresses.push_back(LocalJoinEndPoint(endPoint).ToString());
    return addresses;
}

// The frame loop over the real engine.
class CoreLoopDriver final : public FrameLoopDriver {
public:
    // The Veltor:: in front is needed: the bare name would find this member function and call
    // itself without end.
    int64_t NowMilliseconds() override { return Veltor::NowMilliseconds(); }
    void Sleep(int32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    // Compares with the running value and not with zero, because zero is what RequestExit sets to
    // ask for a normal end.
    bool ExitRequested() override { return EngineExitStatus::Current() != ApplicationCore::RunningStatus; }
    const GraphicsSettings& Graphics() override { return CurrentSettings().Graphics; }

    int32_t LogicTimestep() override {
        return FrameLoopChoices::LogicTimestep(ShownWorld(), CurrentFrameCommandManager());
    }
    bool CatchingUp() override { return FrameLoopChoices::CatchingUp(CurrentFrameCommandManager()); }
    bool InNormalPlay() override { return FrameLoopChoices::InNormalPlay(CurrentFrameCommandManager()); }
    void LogicTick() override { ApplicationCore::LogicTick(); }
    void RenderFrame() override { ApplicationCore::RenderFrame(); }
    // The watchdog's view of the loop.
    void StatusInit(int64_t) override { FrameLoopStatusInit(); }
    void StatusUpdate(FrameLoopStage stage) override {
        FrameLoopStatusUpdate(FrameLoopStageText(stage), CurrentFrameCommandManager(),
                              ApplicationCore::RenderFrameCount());
    }
    // Without a renderer there is no window that could be suspended, so the loop goes on as usual.
    bool WindowSuspended() override {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        return renderer != nullptr && renderer->WindowSuspended();
    }
    void PumpSuspendedInput() override {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        if (renderer == nullptr) return;
        // This handler is not given InputQueue, so events that arrive while the window is
        // suspended do not wait there for the next logic step.
        SuspendedInputHandler dropped(WidgetRoot::Instance());
        renderer->Window().PumpInput(dropped);
    }
};

// Where a stall report finds the game thread: inside or outside a logic step.
void PublishLogicStage(FrameLoopStage stage) {
    FrameLoopStatusUpdate(FrameLoopStageText(stage), CurrentFrameCommandManager(), State().RenderFrameCount);
}

} // namespace

// Replaces the whole set, so the caller has to pass each hook it wants to keep. Call it before
// InitializeApplication, which already needs the backend factory and the content runtime.
void ApplicationCore::Configure(Hooks hooks) { State().Hooks = std::move(hooks); }

// Start-up ------------------------------------------------------------------

void ApplicationCore::InitializeApplication(const LaunchArguments& arguments) {
    // The full overload hands out the context it created. It is not needed here, since it has also
    // been published and can be had from HostEntry.
    std::shared_ptr<LaunchContext> result;
    InitializeApplication(arguments, nullptr, result);
}

// With a context given, the run uses that one and the local result stays empty. With a null
// context the call behaves like the plain start and makes and publishes its own.
void ApplicationCore::InitializeApplicationEntry(const LaunchArguments& arguments,
                                                 const std::shared_ptr<LaunchContext>& context) {
    std::shared_ptr<LaunchContext> dropped;
    InitializeApplication(arguments, context, dropped);
}

// There are two ways in. With a context, package, paths and search folders come from it; without
// one they come from the arguments, and a new context is created and published. In the second case
// result is set straight after publishing, so a caller still holds the context to release if a
// later step throws. The steps build on one another: paths, version, settings, checks of the
// context, logs, platform, packages, content.
void ApplicationCore::InitializeApplication(const LaunchArguments& arguments, std::shared_ptr<LaunchContext> context,
                                            std::shared_ptr<LaunchContext>& result) {
    CoreSlots& state = State();
    result.reset();
    // Comes before the steps that can fail, so that a report made during start-up has its sources.
    // They answer with nothing for the parts that are not there yet.
    InstallCrashFacts();
    // The directories have to be settled first, because the version file, the package search and
    // the stored settings are all found through them. An empty argument leaves the platform's own
    // directory in force.
    if (context) {
        PlatformPaths::RegisterPackageRoots(context->Options().FirstRoot(), context->Options().SecondRoot());
    } else {
        std::string engineDirectory = arguments.GetValue(EngineDirectoryKey, "");
        if (!engineDirectory.empty()) PlatformPaths::SetEngineDirectoryOverride(engineDirectory);
        std::string supportDirectory = arguments.GetValue(SupportDirectoryKey, "");
        if (!supportDirectory.empty()) PlatformPaths::SetSupportDirectoryOverride(supportDirectory);
    }

    Console(fmt::format("Platform kind {} ({})", static_cast<int32_t>(PlatformPaths::CurrentPlatform()),
#if defined(__x86_64__)
                        "x86_64"
#elif defined(__aarch64__)
                        "arm64"
#else
                        "other"
#endif
                        ));
    state.EngineVersion = ReadVersion();
    Console(fmt::format("Engine version {}", state.EngineVersion));

    LaunchPackage package;
    if (context) {
        package.PackageId = context->PackageId();
        package.ExplicitPaths = context->Options().PackagePaths();
        package.SearchPaths = context->Options().SearchPaths();
    } else {
        package = LaunchPackage::Resolve(
            arguments, PackageKey, SearchPathsKey,
            (std::filesystem::path(PlatformPaths::EngineDirectory()) / PackagesFolderName).string());
    }
    const std::string& packageId = package.PackageId;

    if (!context) {
        // The settings have to exist before the context is created: CreateLaunchContext records
        // them, and the check further down compares that record with the settings in force.
        if (!HasSettings()) InitializeSettings(arguments);
        if (packageId.empty()) throw InvalidOperationError(std::string(NoPackageMessage));
        std::shared_ptr<LaunchContext> created =
            CreateLaunchContext(arguments, packageId, package.SearchPaths, package.ExplicitPaths);
        // Publishing fails when another context is pending. The new one is known to nobody else at
        // that point, so it is released here before the error is thrown.
        if (!HostEntry::PublishLaunchContext(created)) {
            created->Release();
            throw InvalidOperationError("Another launch context is pending: the engine is already starting.");
        }
        result = created;
        context = created;
    } else if (!HasSettings()) {
        // The default key means ordinary settings. Another key gives this package settings of its
        // own, under a name combined from the support directory, the package id and the key.
        if (context->Key().IsDefault())
            InitializeSettings(arguments);
        else
            InitializeSettingsWithModDefaults(
                arguments,
                StorageKey::CombineName(PlatformPaths::DefaultSupportDirectory(), packageId, context->Key()));
    }

    // The preparation has to exist, be ready and match the current settings. These checks come
    // before the log files and the platform, so a mismatch ends the start without a window having
    // been opened.
    std::optional<LaunchPreparation> preparation = context->Preparation();
    if (!preparation) throw ArgumentError("The launch context has no prepared state.", "context");
    if (!preparation->IsReady())
        throw InvalidOperationError(fmt::format("The launch context is not ready (status {} and {}).",
                                                preparation->PackageStatus, preparation->SettingsStatus));
    if (!preparation->Matches(CurrentSettings()))
        throw InvalidOperationError("The launch context was prepared for other settings than this run's.");

    // The log channels get their files; a run whose logs cannot be written
    // still goes on, and says so once.
    if (std::optional<std::string> failure = RegisterLogChannels(EngineLogChannels)) {
        fmt::print(stderr, "The log files cannot be written: {}\n", *failure);
        std::fflush(stderr);
    }

    // Follows the registration of the log channels because a platform candidate that fails is
    // reported on the graphics channel.
    InitializePlatform(state);
    // The host is a member of the static state, so its address stays valid. ReleaseEngineObjects
    // takes it back at the end of a run.
    CommandNameDispatcher::SetHost(&state.CommandHost);

    state.Packages = std::make_unique<InstalledPackages>(package.SearchPaths, package.ExplicitPaths);
    Console("Installed content packages:");
    for (const std::string& id : state.Packages->Ids())
        Console(fmt::format("  {}: {} {}", id, state.Packages->Get(id).Metadata().TitleKey(),
                            state.Packages->Get(id).Metadata().Version()));
    std::string relaunch = arguments.GetValue(RelaunchProgramKey, "");
    // An empty argument leaves the slot alone and does not store an empty program name, which
    // RelaunchWithPackage would take for a program to start.
    if (!relaunch.empty()) state.RelaunchProgram = relaunch;

    state.Registrations = std::make_unique<PackageRegistrations>();
    // A package that is not installed is passed over in silence here; ContentSetup below refuses
    // it and explains why.
    if (!packageId.empty() && state.Packages->TryGet(packageId) != nullptr) {
        const std::string* installedPath = state.Packages->PathsById().Find(packageId);
        std::string registered = StripRegistrationQuotes(arguments.GetValue(RegistrationKey, ""));
        if (!registered.empty())
            state.Registrations->Register(packageId, registered, PackageRegistrations::DefaultKind, true);
        // Where no folder is known for the package, its id stands in for the path.
        state.Registrations->MarkLaunched(packageId, installedPath != nullptr ? *installedPath : packageId, true);
    }
    Console("Registered content packages:");
    for (const PackageRegistrations::Entry& entry : state.Registrations->Entries())
        Console(fmt::format("  {}", PackageRegistrations::Describe(entry)));

    // Has to come before the content set-up: a world that the load screen starts there already
    // looks for a benchmark run to begin.
    if (std::string label = arguments.GetValue(BenchmarkKey, ""); !label.empty()) StartBenchmarkRun(label);

    ContentSetup(packageId, arguments);
}

std::shared_ptr<LaunchContext> ApplicationCore::CreateLaunchContext(const LaunchArguments& arguments,
                                                                    const std::string& packageId,
                                                                    const std::vector<std::string>& searchPaths,
                                                                    const std::vector<std::string>& explicitPaths) {
    // The arguments are copied into the context whole, so that ResolveLaunchArguments can turn
    // them back into arguments when the content is set up.
    LaunchOptions::OptionTable options;
    for (const auto& [key, value] : arguments) options.Set(key, value);
    LaunchOptions launch(PlatformPaths::EngineDirectory(), PlatformPaths::DefaultSupportDirectory(), searchPaths,
                         explicitPaths, options);
    // A package named by its folder is found there; one named by id is
    // looked up in the search paths when the content is opened.
    std::string path;
    // Compares the last component of each path and does not stop at a match, so the last one wins:
    // for the id "core", the folders "/a/core" and "/b/core" give "/b/core". A folder has to be
    // written without a trailing slash, as its filename would otherwise be empty.
    for (const std::string& folder : explicitPaths)
        if (std::filesystem::path(folder).filename() == packageId) path = folder;
    // Records the settings in force so that the start can compare them later. Where none are
    // loaded yet, the defaults are recorded.
    LaunchPreparation preparation =
        HasSettings() ? LaunchPreparation::Record(CurrentSettings()) : LaunchPreparation::RecordDefaults();
    return std::make_shared<LaunchContext>(packageId, path, std::move(launch), StorageKey::Default(),
                                           std::move(preparation));
}

// The two sources are not merged. A pending context with at least one argument replaces the
// caller's arguments as a whole, and only an empty or absent one lets a copy of them through.
LaunchArguments ApplicationCore::ResolveLaunchArguments(const LaunchArguments& arguments) {
    if (std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext()) {
        LaunchArguments fromContext = pending->Options().ToArguments();
        if (fromContext.Count() > 0) return fromContext;
    }
    return arguments.Clone();
}

// The factory hook is asked first for each name, the headless one included, so a host can put its
// own in place of the built-in. A null answer means that the hook does not know the name.
std::unique_ptr<PlatformApi> ApplicationCore::CreatePlatformBackend(std::string_view name) {
    CoreSlots& state = State();
    if (state.Hooks.BackendFactory) {
        std::unique_ptr<PlatformApi> backend = state.Hooks.BackendFactory(name);
        if (backend) return backend;
    }
    if (name == HeadlessPlatform::Name) return std::make_unique<HeadlessPlatform>();
    throw InvalidOperationError(fmt::format("No platform named '{}' is registered.", name));
}

// Opens the package in one of two ways. Without prepared content the installed package is used as
// it stands; with it, the manifest, storage key and services that the host made ready are taken
// over, and the id has to be the one they were prepared for.
std::unique_ptr<ContentContext> ApplicationCore::CreateContentContext(const std::string& packageId) {
    CoreSlots& state = State();
    if (!state.Hooks.Runtime) throw InvalidOperationError("The application was given no content runtime.");
    std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext();
    std::shared_ptr<PreparedContent> prepared = pending ? pending->Prepared() : nullptr;
    if (prepared == nullptr)
        return std::make_unique<ContentContext>(*state.Hooks.Runtime, state.Packages->Get(packageId), *state.Packages,
                                                true);
    if (prepared->PackageId() != packageId)
        throw InvalidOperationError(fmt::format("The package '{}' is not the one prepared for this run ('{}').",
                                                packageId, prepared->PackageId()));
    // The options serve a single opening. Null at this point means that an earlier call has used
    // them up, so a second opening is refused.
    std::shared_ptr<ContentContextOptions> options = prepared->Options();
    if (options == nullptr) throw InvalidOperationError("The content prepared for this run was opened already.");
    // The prepared manifest and key, with the options' services taken over;
    // the options themselves serve this one opening.
    auto content = std::make_unique<ContentContext>(
        *state.Hooks.Runtime, state.Packages->LoadManifest(prepared->PackageId(), prepared->ManifestName()),
        *state.Packages, prepared->PackageId(), prepared->ManifestName(), prepared->Storage(), std::move(options),
        std::make_shared<GameThreadDispatcher>(), true, true, true);
    // Reached only when the constructor above has succeeded; if it throws, the prepared content
    // has not been told to give up its options.
    PreparedContent::ReleaseOptions(*prepared);
    return content;
}

namespace {

// The interface's layouts fill the renderer's layout size; kept at every
// interface tick, since the window may change its size at any time. The
// windows open then were laid out for the size before, so they are laid
// out again for the new one.
void KeepInterfaceLayoutSize() {
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) return;
    WidgetRoot& root = WidgetRoot::Instance();
    const Int2Pair before = root.LayoutWindowSize();
    const Int2Pair size = renderer->LayoutWindowSize();
    root.SetLayoutWindowSize(size);
    // A size before with a zero side counts as not laid out yet, so the new size is stored and
    // nothing more. Going from 1280 by 720 to 1920 by 1080 lays the open windows out again, and
    // with an unchanged size the tick ends here.
    if (size != before && before.X > 0 && before.Y > 0) root.Root().FollowWindowSize();
}

} // namespace

namespace {

// The content's key bindings with the player's rebound keys from the
// settings on top; rebinding writes into the settings' own table, so the
// next save keeps it.
void InstallKeyBindings(CoreSlots& state, const ContentContext& content) {
    // A pointer to the settings' table and not a copy, so the table has to outlive the registry.
    // Without settings it is null, and the content's bindings stand alone.
    UserSettings::OverrideTable* overrides = HasSettings() ? &CurrentSettings().Overrides : nullptr;
    auto registry =
        std::make_shared<KeyBindingRegistry>(*content.FileSystem(), overrides, content.Manifest()->FileList14());
    // The slot and the current lookup share the registry. Keeping it in the slot lets
    // RemoveKeyBindings see whether the current lookup is still the one installed here.
    state.KeyBindings = registry;
    KeyBindingLookup::SetCurrent(std::move(registry));
}

// Runs during the teardown before the content is disposed, because the registry was built over
// that content's file system.
void RemoveKeyBindings(CoreSlots& state) {
    if (state.KeyBindings == nullptr) return;
    // Only the lookup this set-up installed: a test may have put its own.
    if (KeyBindingLookup::Current() == state.KeyBindings) KeyBindingLookup::SetCurrent(nullptr);
    state.KeyBindings.reset();
}

} // namespace

// Replaces whatever is loaded with the given package. The old state is taken down before the id is
// checked against the installed packages, so an unknown id leaves the engine without content and
// not with the old one. Only the comparison with the launch context comes earlier and leaves
// everything as it was.
void ApplicationCore::ContentSetup(const std::string& packageId, const LaunchArguments& arguments) {
    CoreSlots& state = State();
    RequireLaunchContextPackage(packageId);
    LaunchArguments launchArguments = ResolveLaunchArguments(arguments);
    // Done ahead of the teardown, so that events raised while the old content goes no longer reach
    // the handlers it had added to them.
    ResetDefaultHandlers();
    // The teardown has gone through all its steps by the time it returns. Its first error then
    // stops the set-up before anything new is opened.
    if (std::exception_ptr error = TearDownLoadedState()) std::rethrow_exception(error);
    ReplaceSharedDelayedActionQueue();
    if (packageId.empty()) throw InvalidOperationError(std::string(NoPackageMessage));
    // Three cases are told apart, the most specific first: the package was found but skipped,
    // others are installed but not this one, or nothing is installed at all. Only the middle one
    // throws MissingPackageError, which callers can catch by its type.
    if (!state.Packages || !state.Packages->Contains(packageId)) {
        // A package whose manifest did not load is not installed: its error
        // is the reason to give.
        if (state.Packages)
            for (const InstalledPackages::SkippedPackage& skipped : state.Packages->Skipped())
                if (skipped.Id == packageId)
                    throw InvalidOperationError(fmt::format("The content package '{}' in {} is not installed: {}",
                                                            packageId, skipped.Path, skipped.Reason));
        // A package's folder name is its id: a renamed folder is the usual cause.
        if (state.Packages && !state.Packages->Ids().empty()) {
            std::vector<std::string> found;
            for (const std::string& id : state.Packages->Ids()) {
                const std::string* path = state.Packages->PathsById().Find(id);
                found.push_back(path != nullptr ? fmt::format("{} ({})", id, *path) : id);
            }
            throw MissingPackageError(fmt::format("The content package '{}' is not installed; the content folders "
                                                  "hold {} (a package is found by its folder's name, which must be "
                                                  "its id).",
                                                  packageId, fmt::join(found, ", ")));
        }
        throw InvalidOperationError(fmt::format("The content package '{}' is not installed.", packageId));
    }
    if (!state.Hooks.Runtime) throw InvalidOperationError("The application was given no content runtime.");

    Console(fmt::format("Loading content package {}", packageId));
    if (SoundPlayer* sound = SoundPlayer::Current(); sound != nullptr) sound->StopMusic();
    std::unique_ptr<ContentContext> content = CreateContentContext(packageId);
    // The reference stays valid after the next line: the pointer moves into the slot, the object
    // stays where it is.
    ContentContext& loaded = *content;
    state.Content = std::move(content);
    // A second, borrowed pointer to the content for code that uses CoreState(). The teardown has
    // to clear it together with the owning slot.
    Veltor::CoreState().Content = &loaded;
    FrameCommandManager::SetDefaultMapLookup(&LoadedContentMapState);
    // BeforeLoad is called only when the screen is showing. If either answer is no, the set-up
    // ends without an error: the content stays in its slot for the next teardown, but it gets no
    // services, no key bindings and no local game.
    if (LoadScreen* screen = loaded.CurrentLoadScreen();
        screen != nullptr && (!screen->IsShowing() || !screen->BeforeLoad())) {
        WriteLogLine(GeneralLogChannel, "The load screen asked to stop the content set-up.");
        return;
    }

    // Rules, sounds, translations and graphics follow the content's files.
    loaded.InitializeContentServices();
    // Before any window or rule reads a binding by name.
    InstallKeyBindings(state, loaded);
    // The interface builds its windows from this content's layouts until
    // the next set-up or the teardown takes them away.
    WidgetRoot::Instance().SetLoader(loaded.Layouts());
    // Sets the layout size at once and does not wait for the first interface tick, so the windows
    // opened during this set-up are laid out for the real size.
    KeepInterfaceLayoutSize();
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current(); renderer != nullptr)
        renderer->InitializeFonts(*loaded.Manifest(), *loaded.FileSystem());
    CreateCursors(state, loaded);
    if (state.Hooks.Runtime->Rules) (void)loaded.LazyValueA();
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current(); renderer != nullptr) {
        std::string title = loaded.Manifest()->Metadata().PrimaryText();
        // The title may be a message of the content's translations.
        if (std::string text; !title.empty() && TryLocalizeText(title, text)) title = std::move(text);
        if (!title.empty()) renderer->Window().SetTitle(title);
    }
    // The render frame ticks its own series, once per frame.
    for (std::string_view name : FrameTickedSeries) PerfSeriesRegistry::Shared().Get(name).AutoTick = false;
    // Gives the load screen a current manager to work with. What the screen starts next, such as a
    // replay or a joined server, may replace it.
    StartLocalGame();
    // Last: a screen that switches content is gone once this returns.
    if (LoadScreen* screen = loaded.CurrentLoadScreen()) screen->StartGame(launchArguments);
}

// Without a pending launch context this is a plain ContentSetup. With one, the context has to be
// brought in line first, because ContentSetup refuses a package that the pending context does not
// name.
void ApplicationCore::SwitchContentSetup(const std::string& packageId, const LaunchArguments& arguments) {
    if (std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext()) {
        // Content prepared by the host cannot be exchanged from here. Setting up the same package
        // passes this test, a different one is an error.
        if (pending->Prepared() != nullptr) {
            if (pending->PackageId() != packageId)
                throw InvalidOperationError(
                    fmt::format("This run's content '{}' was prepared by its host; it cannot switch to '{}'.",
                                pending->PackageId(), packageId));
        } else {
            // The set-up reads its package and words from the context: a
            // switch makes a new one, found in the same places.
            std::shared_ptr<LaunchContext> next = CreateLaunchContext(
                arguments, packageId, pending->Options().SearchPaths(), pending->Options().PackagePaths());
            // Two contexts cannot be pending at once, so the old one steps down before the new one
            // is published. It is released only after the new one has taken its place.
            HostEntry::ClearPendingLaunchContext(pending);
            if (!HostEntry::PublishLaunchContext(next)) {
                next->Release();
                throw InvalidOperationError("Another launch context is pending: the engine is already starting.");
            }
            pending->Release();
        }
    }
    ContentSetup(packageId, arguments);
}

// Takes the loaded state down from the outside in: cursors, windows and key bindings, then the
// presenter, the server and the manager, and last the content they were built from. It does not
// throw but returns the first error, or null when there was none. It also runs ahead of the very
// first set-up, when the slots are still empty.
std::exception_ptr ApplicationCore::TearDownLoadedState() {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching(
        [] {
            QuadBatchRenderer* r = QuadBatchRenderer::Current();
            if (r) r->WaitForScreenshots();
        },
        first);
    RunCatching([&] { DisposeCursors(state); }, first);
    // The windows were built from the layouts that go with the content.
    RunCatching(
        [] {
            WidgetRoot& ui = WidgetRoot::Instance();
            ui.CloseAllWindows();
            ui.Root().RemoveChildren();
            ui.SetLoader(nullptr);
        },
        first);
    RunCatching([&] { RemoveKeyBindings(state); }, first);
    // Goes before the manager does: DisposePresenter first makes the current manager let go of the
    // world, so the manager is not left pointing at a destroyed one.
    RunCatching([] { DisposePresenter(); }, first);
    RunCatching([] { StopHostedServer(); }, first);
    RunCatching([] { SetCurrentFrameCommandManager(nullptr); }, first);
    RunCatching(
        [&] {
            // Both ways to the content are closed before Dispose runs, so code called during the
            // disposal finds no content instead of a half-disposed one.
            std::unique_ptr<ContentContext> content = std::move(state.Content);
            Veltor::CoreState().Content = nullptr;
            if (content) content->Dispose();
        },
        first);
    return first;
}

// The release at the end of a run, for a caller that holds the launch context. It goes further
// than Shutdown, since packages, registrations, the command host and the context go too, and it
// returns the first error where Shutdown throws it.
std::exception_ptr ApplicationCore::ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context,
                                                         bool runShutdownHook) {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching([] { WatchdogThread::Stop(); }, first);
    // The teardown collects its errors by itself and returns the first, which is merged here by
    // hand: an error of an earlier step keeps its place.
    if (std::exception_ptr error = TearDownLoadedState(); error && !first) first = error;
    RunCatching([&] { state.Packages.reset(); }, first);
    RunCatching(
        [&] {
            // Thrown inside RunCatching, this is recorded as the step's error and the release goes
            // on with the next step.
            if (!context) throw NullReferenceError("The released run has no launch context.");
            context->Release();
        },
        first);
    // What the run set up around the content: the command host, the user
    // interface's timer, the registrations and the hosted server.
    RunCatching(
        [&] {
            CommandNameDispatcher::SetHost(nullptr);
            state.UiTimer.reset();
            state.Registrations.reset();
            StopHostedServer();
        },
        first);
    // The interface images live on the renderer released next: kept, the
    // next run in this process would dispose them on a render thread that
    // is gone (and wait for it for ever).
    RunCatching([] { StaticGraphicsCache::ReleaseAll(); }, first);
    ReleasePlatformSteps(state, first);
    // The renderer and the sound player refer to the backend, so it may go only after the step
    // above has uninstalled them.
    RunCatching([&] { state.Backend.reset(); }, first);
    if (runShutdownHook) RunCatching([] { ShutdownHook().Raise(); }, first);
    // Done last: as long as the old context is pending, another start in this process cannot
    // publish its own and run into a half-finished release.
    if (context) HostEntry::ClearPendingLaunchContext(context);
    return first;
}

// The last step before the loop. It gives a run that shows nothing yet its first screen, then lets
// the host's hook act on the finished state.
void ApplicationCore::PrepareRun() {
    CoreSlots& state = State();
    // A start the load screen began (a replay opened, a server joined) loads
    // its own map: a shell map started now would run on its connection.
    const FrameCommandManager* manager = CurrentFrameCommandManager();
    const bool startUnderWay = manager != nullptr && !manager->Connection().IsLocalEcho();
    // A presenter in its slot means that the load screen has started a world already, and a shell
    // map would replace it.
    if (state.Content && !state.Presenter && !startUnderWay) StartFirstScreen();
    if (state.Hooks.BeforeLoop) state.Hooks.BeforeLoop();
}

namespace {

// Passes each step on to the static method of the same name. A caller that works through
// EngineRunSteps can thus drive the real engine or another implementation in the same way.
class CoreRunSteps final : public EngineRunSteps {
public:
    void InitializeApplication(const LaunchArguments& arguments) override {
        ApplicationCore::InitializeApplication(arguments);
    }
    void InitializeApplicationEntry(const LaunchArguments& arguments,
                                    const std::shared_ptr<LaunchContext>& context) override {
        ApplicationCore::InitializeApplicationEntry(arguments, context);
    }
    void PrepareRun() override { ApplicationCore::PrepareRun(); }
    int32_t RunApplicationLoopOnly() override { return ApplicationCore::RunApplicationLoopOnly(); }
    std::exception_ptr ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context,
                                            bool runShutdownHook) override {
        return ApplicationCore::ReleaseEngineObjects(context, runShutdownHook);
    }
};

} // namespace

EngineRunSteps& ApplicationCore::RunSteps() {
    static CoreRunSteps steps;
    return steps;
}

// Runs one step of a sequence that has to reach its end. If a first step throws X and a third
// throws Y, firstError holds X and Y is dropped. Exceptions of any type are caught, which is what
// allows the noexcept.
void ApplicationCore::RunCatching(const std::function<void()>& action, std::exception_ptr& firstError) noexcept {
    try {
        action();
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
}

// Frame loop, logic and render -------------------------------------------------

int32_t ApplicationCore::RunApplicationLoopOnly() {
    if (HasSettings()) CurrentSettings().Graphics.RepairFramerateForStart();
    CoreLoopDriver driver;
    // The watchdog watches the loop while it runs (on the mobile platform
    // kind only; elsewhere these do nothing).
    WatchdogThread::Start(State().Hooks.ReportDirectory);
    // The watchdog has to stop on both ways out: left running after an error, it would go on
    // watching a loop that no longer reports.
    try {
        RunFrameLoop(driver);
    } catch (...) {
        WatchdogThread::Stop();
        throw;
    }
    WatchdogThread::Stop();
    return ExitStatus();
}

int32_t ApplicationCore::RunApplication() {
    // The status is read before Shutdown, so a shutdown hook that changes the exit status does not
    // change what is returned here.
    int32_t status = RunApplicationLoopOnly();
    Shutdown();
    return status;
}

// One logic step: due delayed actions, the queued input, news of the connection, then the
// managers. Input that arrived while the last frame was presented thus takes effect before the
// world advances.
void ApplicationCore::LogicTick() {
    CoreSlots& state = State();
    PublishLogicStage(FrameLoopStage::LogicBegin);
    // The load screen is not shown from here: the loop runs, so nothing
    // holds the frames back, and what loads shows the screen itself. On a
    // busy machine the frames come far apart; a screen shown here would take
    // that for loading, draw over the interface and drop the window's
    // waiting input (a key pressed in the lobby).
    RunDueDelayedActions();
    RunQueuedInputActions(state.InputQueue);
    // Read after the actions and the input have run, since either may have started a game and
    // replaced the manager.
    FrameCommandManager* manager = CurrentFrameCommandManager();
    if (manager == nullptr) {
        // The early return has to close the stage as well, or a stall report would place the
        // thread inside a logic step that is over.
        PublishLogicStage(FrameLoopStage::LogicEnd);
        return;
    }
    // Only network connections have a state to follow; for a local echo or a replay the cast gives
    // null and nothing is raised. Handlers hear of changes and not of each tick: after a stored 0,
    // the states 1, 1, 2 over three ticks raise the event twice.
    if (auto* network = dynamic_cast<NetworkConnection*>(&manager->Connection()); network != nullptr) {
        int32_t connectionState = static_cast<int32_t>(network->State());
        if (connectionState != Veltor::CoreState().LastConnectionState) {
            // Stored before the event is raised, so that a handler which leads to another logic
            // tick does not find the same change again.
            Veltor::CoreState().LastConnectionState = connectionState;
            // With the password of the join, so that a failure window can
            // offer it again.
            ConnectionStateChanged().Raise(manager, Veltor::CoreState().LastPassword, network);
        }
    }
    TickManager(*manager);
    // A shown world of another manager (the shell map behind a lobby) ticks too.
    SimulationWorld* shown = ShownWorld();
    if (shown != nullptr && shown != manager->World())
        if (auto* owner = dynamic_cast<FrameCommandManager*>(shown->CommandManager()); owner != nullptr)
            TickManager(*owner);
    PublishLogicStage(FrameLoopStage::LogicEnd);
}

// Advances the interface on one shared timer and the given manager on its own. LogicTick can call
// this twice in a step, and since both calls use the same UiTimer, the second normally finds the
// interface up to date and moves only its manager.
void ApplicationCore::TickManager(FrameCommandManager& manager) {
    CoreSlots& state = State();
    SimulationWorld* world = manager.World();
    int64_t now = Veltor::NowMilliseconds();
    // The timer gets a callable and not a number, and it counts from the present time, so the
    // first interface tick is not charged with the time before.
    if (!state.UiTimer) state.UiTimer = std::make_unique<PeriodicTimer>([] { return UiTickInterval; }, now);
    if (state.UiTimer->IsDue(now)) {
        // Moved on before the ticks below, so a widget that throws does not leave the same tick
        // due again.
        state.UiTimer->Advance(now);
        KeepInterfaceLayoutSize();
        WidgetRoot::Instance().TickAll();
        // The shown world's input mode follows the interface's ticks: a
        // placement ends once its item is gone, a targeting mode once the
        // game is decided.
        if (SimulationWorld* shown = ShownWorld()) shown->TickInputMode();
        // Cursor animation goes by the interface's timer and not by the frame rate.
        if (state.Cursors) state.Cursors->Tick();
    }
    PeriodicTimer& timer = manager.FrameTimer();
    // Leaving here skips the benchmark as well, which is what holds it to one sample per logic
    // tick of a manager.
    if (!timer.IsDue(now)) return;
    {
        // The logic tick's time and, within it, the world tick's feed their
        // performance series (closed on an error too).
        TotalTimeScope logic(TickSeries);
        timer.Advance(now);
        manager.Tick();
        // The manager ticks whenever its timer is due, the world only if TryTick also agrees.
        // Without a world TryTick is not called at all.
        if (world != nullptr && manager.TryTick()) {
            TotalTimeScope worldTick(WorldTickSeries);
            world->Tick();
        }
    }
    // A benchmark samples once per logic tick, by the current match's frame.
    if (state.Benchmark) {
        // Asked for again because the tick may have replaced the current manager. With none left,
        // the frame of the manager just ticked is used.
        const FrameCommandManager* current = CurrentFrameCommandManager();
        state.Benchmark->Sample(current != nullptr ? current->LocalFrame() : manager.LocalFrame(),
                                state.RenderFrameCount, ShownWorld());
    }
}

// Draws one frame in a fixed order: prepare the world, draw it, draw the interface over it,
// present. Without a presenter the interface is still drawn; without a renderer the presenter's
// hooks and preparation still run.
void ApplicationCore::RenderFrame() {
    CoreSlots& state = State();
    {
        // The block around this scope ends before the series are ticked at the bottom, so the
        // frame's total goes into the sample of the same frame.
        TotalTimeScope frame(FrameSeries);
        ++state.RenderFrameCount;
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        WorldRenderer* presenter = state.Presenter.get();
        {
            TotalTimeScope preparation(PreparationSeries);
            if (presenter != nullptr) {
                presenter->BeginFrameHooks();
                presenter->TickRender();
                presenter->PrepareRenderables();
            }
        }
        if (renderer != nullptr) {
            if (presenter != nullptr) {
                TotalTimeScope world(WorldSeries);
                renderer->ResizeWorldBuffer(presenter->Viewport().ViewSize());
                presenter->Draw();
            }
            {
                TotalTimeScope interface(InterfaceSeries);
                renderer->BeginUI();
                // The order of these calls is the layering: the world's screen-space parts lie
                // lowest, the two widget passes over them, and the cursor on top of everything.
                if (presenter != nullptr) presenter->DrawScreenSpace();
                WidgetRoot::Instance().DrawPassAAll();
                WidgetRoot::Instance().DrawPassBAll();
                if (state.Cursors) {
                    // What the interface names at the pointer (what a click there would do), else the
                    // default cursor, unless hidden.
                    WidgetRoot& ui = WidgetRoot::Instance();
                    std::optional<std::string> cursor;
                    // While the cursor is hidden the name stays empty and is handed on like that.
                    // Otherwise a widget's answer wins, and the default name fills in where there
                    // is none.
                    if (!state.CursorHidden.load())
                        cursor = ui.CursorAt(ui.LastMousePosition()).value_or(std::string(DefaultCursorName));
                    state.Cursors->SetCursor(cursor);
                    state.Cursors->Render(*renderer, ui.LastMousePosition());
                }
            }
            TotalTimeScope present(PresentSeries);
            // The queued input handler is handed over here. What it receives waits in InputQueue
            // and is run at the next LogicTick, not in the middle of a frame.
            renderer->EndFrame(state.Input);
        }
        if (presenter != nullptr) presenter->EndFrameHooks();
        // The exchange reads and clears the flag in one step, so a request that another thread
        // makes after this point is kept for the next frame.
        if (state.ScreenshotRequested.exchange(false)) TakeScreenshot();
        // Capture requests are served only while a world is shown; until then their files wait in
        // the folder.
        if (presenter != nullptr) CaptureFrameIfDue();
    }
    // A frame that failed half-way leaves its samples open.
    PerfSeriesRegistry& series = PerfSeriesRegistry::Shared();
    for (std::string_view name : FrameTickedSeries) series.Get(name).Tick();
}

// The shutdown that RunApplication performs after its loop. All steps are tried, and the first
// error is thrown at the very end. Packages, registrations and the launch context are left to
// ReleaseEngineObjects.
void ApplicationCore::Shutdown() {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching([] { StopHostedServer(); }, first);
    // The shown world points at its manager: the disposed manager stays
    // allocated until the world is gone.
    std::shared_ptr<FrameCommandManager> manager = CurrentFrameCommandManagerHandle();
    // A replay's registry entry lets go of its received file first.
    if (manager != nullptr && manager->Connection().IsReplay())
        RunCatching([&] { ConnectionRegistry::Release(&manager->Connection()); }, first);
    RunCatching([] { SetCurrentFrameCommandManager(nullptr); }, first);
    // A manager showing the shell map is only set aside by that; at
    // shutdown it goes too.
    if (manager != nullptr && !manager->Disposed()) RunCatching([&] { manager->Dispose(); }, first);
    RunCatching([] { DisposePresenter(); }, first);
    manager.reset();
    RunCatching([&] { DisposeCursors(state); }, first);
    RunCatching(
        [&] {
            std::unique_ptr<ContentContext> content = std::move(state.Content);
            Veltor::CoreState().Content = nullptr;
            if (content) content->Dispose();
        },
        first);
    RunCatching([] { StaticGraphicsCache::ReleaseAll(); }, first);
    ReleasePlatformSteps(state, first);
    RunCatching([] { ShutdownHook().Raise(); }, first);
    // Thrown only now, when the remaining steps have had their turn.
    if (first) std::rethrow_exception(first);
}

// Worlds ----------------------------------------------------------------------

FrameCommandManager& ApplicationCore::StartLocalGame() {
    // A local echo connection is also what PrepareRun takes as the sign that no replay or network
    // game is under way.
    return StartLocalGame(std::make_unique<LocalEchoConnection>());
}

FrameCommandManager& ApplicationCore::StartLocalGame(std::unique_ptr<FrameConnection> connection) {
    // A shown match world goes with its manager; a shell map's world keeps
    // its manager until another world replaces it.
    FrameCommandManager* previous = CurrentFrameCommandManager();
    SimulationWorld* shown = ShownWorld();
    // A finished match is the case meant here: its manager still owns the world on screen. When a
    // lobby is open over a shell map, the lobby's manager does not have the shown world as its
    // own, so the picture behind the menus stays.
    if (previous != nullptr && shown != nullptr && previous->World() == shown &&
        shown->Kind() != WorldKind::MenuBackground)
        DisposePresenter();
    FrameCommandManager& manager = Veltor::StartLocalGame(std::move(connection));
    // The next network connection is then compared with 0, so the first state it shows other than
    // 0 raises ConnectionStateChanged even if the last connection ended in that same state.
    Veltor::CoreState().LastConnectionState = 0;
    InstallDesyncReport(manager);
    return manager;
}

// The world is described by a callback and not passed in ready-made, because StartWorld has to
// settle the manager and dispose the shown world before the new one is built.
void ApplicationCore::StartMap(const std::string& mapId, WorldKind kind) {
    StartWorld(mapId, [&](ContentContext& content, FrameCommandManager& manager) {
        return std::make_unique<SimulationWorld>(mapId, content, &manager, kind);
    });
}

void ApplicationCore::StartNewMap(std::unique_ptr<GridMap> map, WorldKind kind) {
    // Tested before the title is read on the next line.
    if (map == nullptr) throw ArgumentNullError("map");
    // A new map is named by its title in the log notes. The callback moves the map into the world,
    // so it works for one call, which is how often StartWorld makes it.
    StartWorld(map->Title, [&](ContentContext& content, FrameCommandManager& manager) {
        return std::make_unique<SimulationWorld>(std::move(map), content, &manager, kind);
    });
}

// Replaces the shown world. Content and renderer are checked before anything is taken down, so a
// refused start leaves the present world standing. The stages then follow one another: dispose the
// old presenter, announce, build the world, make its presenter, complete the load, start the game.
void ApplicationCore::StartWorld(
    const std::string& mapId,
    const std::function<std::unique_ptr<SimulationWorld>(ContentContext&, FrameCommandManager&)>& makeWorld) {
    CoreSlots& state = State();
    if (!state.Content) throw InvalidOperationError("A map cannot start without loaded content.");
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw InvalidOperationError("A map cannot be shown without a renderer.");
    // A world needs a manager for its commands. Where none is current, a local game supplies one.
    if (CurrentFrameCommandManager() == nullptr) StartLocalGame();
    FrameCommandManager& manager = *CurrentFrameCommandManager();
    // The whole start and each of its stages are trace scopes, so that a
    // stall report shows which stage a slow start is in; each finished stage
    // leaves a progress note in the log.
    TraceScopeHandle trace = TraceEventRing::BeginScope(MapStartTraceCategory, "StartMap");
    // The returned handle keeps the stage open until it is destroyed, so each stage below stands
    // in a block of its own.
    auto stage = [](std::string_view name) { return TraceEventRing::BeginScope(MapStartTraceCategory, name); };
    auto note = [&](std::string_view what) { WriteLogLine(GeneralLogChannel, fmt::format("{} {}", what, mapId)); };
    {
        TraceScopeHandle scope = stage("StartMap.DisposePresenter");
        DisposePresenter();
    }
    {
        TraceScopeHandle scope = stage("StartMap.Announce");
        // No cursor is named during the load; the default one returns when the game has started.
        SetCurrentCursor(std::nullopt);
        MapStarting().Raise();
    }
    std::unique_ptr<SimulationWorld> world;
    {
        TraceScopeHandle scope = stage("StartMap.BuildWorld");
        PerfTimer timer("StartMap.BuildWorld", 0);
        world = makeWorld(*state.Content, manager);
        // The manager borrows the world. Ownership passes to the presenter in the next stage, and
        // DisposePresenter takes this pointer back before the world goes.
        manager.SetWorld(world.get());
    }
    note("Built the world of map");
    {
        TraceScopeHandle scope = stage("StartMap.Presenter");
        // Kept from one world to the next; only the presenter is made anew.
        if (!state.WorldTarget) state.WorldTarget = std::make_unique<RendererWorldTarget>(*renderer);
        // The world's palettes live in a bank of the presenter's own: the
        // entities' sprites are drawn with them.
        state.Presenter =
            std::make_unique<WorldRenderer>(std::move(world), *state.WorldTarget, state.ViewDefaults,
                                            CurrentSettings().Graphics, std::make_unique<RendererPaletteBank>());
    }
    note("Made the presenter of map");
    {
        TraceScopeHandle scope = stage("StartMap.CompleteLoad");
        PerfTimer timer("StartMap.CompleteLoad", 0);
        state.Presenter->LoadComplete();
    }
    note("Loaded map");
    // A manager past frame zero is running already. It gets the world shown, but it is not started
    // a second time, and neither GameStarted nor the benchmark is triggered.
    if (manager.NetworkFrame() == 0) {
        TraceScopeHandle scope = stage("StartMap.StartGame");
        manager.StartGame();
        note("Started map");
        SetCurrentCursor(DefaultCursorName);
        GameStarted().Raise();
        note("Announced the start of map");
        if (state.Benchmark) state.Benchmark->AutoStart();
    }
}

void ApplicationCore::StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) {
    // Commands are sent to a host, so a start with commands goes through a local server. Without
    // any, the local echo is enough and no server is opened.
    if (!commands.empty()) {
        StartGameWithCommands(mapId, std::move(commands));
        return;
    }
    StartLocalGame();
    StartMap(mapId, WorldKind::Match);
}

// Candidates come from the host's hook if there is one, else from the loaded content's map cache.
// Where neither applies the list stays empty, and the choice below fails like one with no suitable
// map.
std::string ApplicationCore::ChooseShellMap() {
    CoreSlots& state = State();
    std::vector<ShellMapCandidate> candidates;
    if (state.Content && state.Hooks.ShellMaps)
        candidates = state.Hooks.ShellMaps(*state.Content);
    else if (auto* maps = state.Content ? dynamic_cast<MapCache*>(state.Content->MapCache()) : nullptr)
        candidates = ShellMapCandidatesOf(*maps);
    try {
        // The Veltor:: picks the free function; the bare name would mean this method.
        return Veltor::ChooseShellMap(candidates, CoreRandom());
    } catch (const InvalidDataError& error) {
        // The content offers none: a mistake of the content, whose first
        // map problem is the likely cause.
        if (!state.Content) throw;
        // The likely cause, replaced by something more specific where it is known: the first
        // problem of the map scan, or a manifest whose maps gave no candidate. With three
        // candidates, none suitable and no scan problem, the text speaks of "its 3 loaded maps".
        std::string cause = fmt::format(" None of its {} loaded maps is shown behind the menus.", candidates.size());
        if (auto* maps = dynamic_cast<MapCache*>(state.Content->MapCache()); maps && !maps->ScanProblems().empty())
            cause = " " + maps->ScanProblems().front();
        else if (candidates.empty())
            cause = " Its manifest lists no map that loads.";
        // The manifest is the file that lists the maps.
        std::string where = state.Content->PackageId();
        if (const std::string* path =
                state.Packages ? state.Packages->PathsById().Find(state.Content->PackageId()) : nullptr)
            where += fmt::format(" ({})", (std::filesystem::path(*path) / state.Content->ManifestName()).string());
        throw InvalidDataError(fmt::format("The content {}: {}{}", where, error.what(), cause));
    }
}

// On a manager that has not run yet StartMap raises GameStarted itself, so listeners hear of the
// started game before they hear of the shell map.
void ApplicationCore::LoadShellMap() {
    std::string id = ChooseShellMap();
    StartMap(id, WorldKind::MenuBackground);
    ShellMapLoadedEvent().Raise();
}

void ApplicationCore::StartFirstScreen() {
    CoreSlots& state = State();
    if (!state.Content) throw InvalidOperationError("The first screen needs loaded content.");
    // Content without a map cache is a valid case and not an error: the menus then run with no
    // world behind them.
    if (state.Content->MapCache() == nullptr) {
        Console(fmt::format("The content {} has no maps to show: the menus run without a shell map.",
                            state.Content->PackageId()));
        return;
    }
    LoadShellMap();
}

void ApplicationCore::LeaveMatchReleaseGame() { EngineDisconnect(); }

// Leaving a match means replacing it. The new local game disposes the match's world and becomes
// current, so the code that follows finds a manager at once.
void ApplicationCore::EngineDisconnect() { (void)StartLocalGame(); }

void ApplicationCore::LeaveMatchCloseWindows() { WidgetRoot::Instance().CloseAllWindows(); }

void ApplicationCore::LeaveMatchShowMenus() {
    if (!State().Content) {
        Console("Left the match without loaded content: no first screen to show.");
        return;
    }
    StartFirstScreen();
}

// The order matters. The match is released first; the windows close before the first screen comes
// up, because handlers of the shell map's event may open the menu, and closing afterwards would
// take that away again.
void ApplicationCore::LeaveMatchSequence() {
    LeaveMatchReleaseGame();
    LeaveMatchCloseWindows();
    LeaveMatchShowMenus();
}

// Quit, captures, hosting, relaunch ------------------------------------------------

void ApplicationCore::RequestExit() noexcept { EngineExitStatus::Set(0); }

int32_t ApplicationCore::ExitStatus() noexcept { return EngineExitStatus::Current(); }

// Sets a flag and returns. The picture is taken by RenderFrame, after the frame has been handed to
// the renderer.
void ApplicationCore::RequestScreenshot() noexcept { State().ScreenshotRequested.store(true); }

void ApplicationCore::TakeScreenshot() {
    CoreSlots& state = State();
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    // A request without content or renderer is logged and dropped; it is not kept for a later
    // frame.
    if (!state.Content || state.Content->Manifest() == nullptr || renderer == nullptr) {
        WriteLogLine(GeneralLogChannel, "A screenshot needs loaded content and a renderer; none was taken.");
        return;
    }
    const ContentManifest& manifest = *state.Content->Manifest();
    std::filesystem::path folder = ScreenshotFolder(PlatformPaths::DefaultSupportDirectory(),
                                                    state.Content->PackageId(), manifest.Metadata().PrimaryText());
    // A folder that exists already is fine; one that cannot be made throws, and the screenshot is
    // not saved.
    std::filesystem::create_directories(folder);
    // The extension is added after the name has been made fit for a path, so it reaches the file
    // unchanged.
    std::string name = SafePathComponent(FormatTimestampedName(true, "-screenshot")) + std::string(ScreenshotExtension);
    std::filesystem::path path = folder / name;
    WriteLogLine(GeneralLogChannel, fmt::format("Saving screenshot {}", path.string()));
    renderer->SaveScreenshot(path);
    WriteConsoleNotice(fmt::format("screenshot: {}", path.string()));
    // Players get the bare file name here, while the log and the console show the full path.
    NotificationLog::AddLine(ScreenshotSavedKey, {"filename", name});
}

// Only signals. The object stays in its slot until StopHostedServer takes it out, so
// HostedServer() can still return it after this call.
void ApplicationCore::SignalHostedServer() {
    std::unique_ptr<Server>& slot = State().HostedServer;
    if (slot) slot->SetStopping();
}

std::vector<std::string> ApplicationCore::StartHostedServer(const ServerSettingsSection& settings) {
    CoreSlots& state = State();
    // A running server keeps its port and threads until it is stopped.
    StopHostedServer();
    // Where the LAN beacon's answers send players: every network unless the
    // settings name one address.
    const std::vector<IpEndPoint> endPoints = HostListenEndPoints(settings);
    // The earlier server was taken out of the slot above, so if this constructor throws, the slot
    // stays empty and does not hold a stopped server.
    state.HostedServer = std::make_unique<Server>(endPoints, settings, CurrentHostContent(), Server::NetworkType);
    return ListenAddresses(*state.HostedServer);
}

// Hosts a game for this device alone, built on default settings with only a name and a map filled
// in. Like the networked start, it first stops the server that runs already.
std::vector<std::string> ApplicationCore::StartLocalHostedServer(const std::string& map, bool dedicated) {
    CoreSlots& state = State();
    StopHostedServer();
    ServerSettingsSection settings;
    settings.Name = std::string(LocalServerName);
    settings.Map = map;
    // A game of this device only: loopback, a port the system chooses, and
    // never announced to the advertising service.
    settings.Port = 0;
    settings.AdvertiseOnline = false;
    std::optional<IpAddress> loopback = IpAddress::TryParse("127.0.0.1");
    // With port 0 the number is unknown until the server listens, so callers have to ask
    // ListenEndPoints() and cannot reuse this list.
    std::vector<IpEndPoint> endPoints = {IpEndPoint(*loopback, 0)};
    state.HostedServer = std::make_unique<Server>(endPoints, settings, CurrentHostContent(), dedicated ? 1 : 0);
    return ListenAddresses(*state.HostedServer);
}

// Starts another process and, if that works, asks this one to end. True means that the exit has
// been requested, not that it has happened: the loop still runs until it sees the status.
bool ApplicationCore::RelaunchWithPackage(const std::string& program, std::vector<std::string> arguments,
                                          const std::vector<std::string>* extraArguments,
                                          const std::function<void()>& onFailure) {
    CoreSlots& state = State();
    std::string launched = program;
    if (extraArguments != nullptr) arguments.insert(arguments.end(), extraArguments->begin(), extraArguments->end());
    // The program first wanted moves to the front of the arguments. Program "game" with the
    // arguments "a" and the extra "b" under a relaunch program "helper" becomes "helper game a b";
    // without a relaunch program it is "game a b".
    if (state.RelaunchProgram) {
        arguments.insert(arguments.begin(), program);
        launched = *state.RelaunchProgram;
    }
    std::optional<pid_t> child = SpawnProcess(launched, arguments);
    // A child that has ended already by the time of this check counts as a failed start, and this
    // process then keeps running.
    if (child && !ProcessHasExited(*child)) {
        RequestExit();
        return true;
    }
    if (onFailure) onFailure();
    return false;
}

// Starts a match from the current manager's set-up, with a new random seed, a new start time and a
// map that the content really has. A set-up without a usable map ends at the shell map, and a
// watched replay is started again from its source.
void ApplicationCore::StartConfiguredGame() {
    CoreSlots& state = State();
    FrameCommandManager* manager = CurrentFrameCommandManager();
    if (manager == nullptr) throw InvalidOperationError("A configured game needs a current match setup.");
    auto* maps = state.Content ? dynamic_cast<MapCache*>(state.Content->MapCache()) : nullptr;
    if (maps == nullptr) throw InvalidOperationError("A configured game needs content with maps.");
    // A replay being watched is started again from where it came from. Its
    // registry entry is released when its manager is replaced, so only the
    // source is read here.
    const FrameConnection* replay = manager->Connection().IsReplay() ? &manager->Connection() : nullptr;
    const std::optional<std::filesystem::path> replaySource = ConnectionRegistry::TryGetEntry(replay);
    // A reference into the current manager: what is written through it is what Serialize puts into
    // the commands below. It must not be used once a new manager takes over, which is why the map
    // id is copied out before that.
    SessionGlobalSettings& global = manager->GameSetup().GlobalSettings;
    global.RandomSeed = CoreRandom().Next();
    MatchStartTime::Stamp(global);
    std::optional<std::string_view> configured;
    // The view points into the string that the next line overwrites, so it may not be used after
    // that.
    if (global.MapId) configured = *global.MapId;
    global.MapId = maps->ChooseInitialMap(configured);
    if (!global.MapId) {
        RunIsolatedActions();
        WidgetRoot::Instance().CloseAllWindows();
        LoadShellMap();
        return;
    }
    // Both commands are built while the current manager still exists. The set-up comes first, so
    // that the start command finds it applied.
    std::vector<CommandRecord> commands = {
        CommandRecord::CreateImmediate(std::string(SessionCommandPrefix) + manager->GameSetup().Serialize()),
        CommandRecord::CreateImmediate(std::string(StartCommandText))};
    std::string mapId = *global.MapId;
    RunIsolatedActions();
    WidgetRoot::Instance().CloseAllWindows();
    if (replay == nullptr) {
        StartGameWithCommands(mapId, std::move(commands));
        return;
    }
    // The replay's own orders set its match up; the commands are not sent.
    if (!replaySource) throw InvalidOperationError("The replay has no source to start again from.");
    StartReplayFile(*replaySource);
    // The replay runs on a new manager that did not come from StartLocalGame, so the report hook
    // has to be installed here.
    InstallDesyncReport(*CurrentFrameCommandManager());
}

// Starts a local server for the map, joins it and sends the commands when the lobby first answers.
// The handler that sends them is registered before the server is started, so an early signal finds
// it in place.
void ApplicationCore::StartGameWithCommands(const std::string& mapId, std::vector<CommandRecord> commands) {
    // The commands wait for the host's first lobby update on the new
    // manager; a manager replaced meanwhile gets none of them.
    auto target = std::make_shared<std::weak_ptr<FrameCommandManager>>();
    // The handler has to know its own id to remove itself, but the id exists only once Add has
    // returned. A shared box lets the lambda capture it first and have it filled in afterwards.
    auto handler = std::make_shared<EventHandlerId>();
    *handler = CommandSignal().Add([target, handler, commands = std::move(commands)]() {
        // Removed before the commands go out, so they are sent at most once even if sending them
        // raises the signal again.
        CommandSignal().Remove(*handler);
        // The handler holds the manager weakly. It does not keep a replaced manager alive, and
        // after a replacement it sends nothing.
        std::shared_ptr<FrameCommandManager> manager = target->lock();
        if (!manager || manager.get() != CurrentFrameCommandManager()) return;
        for (const CommandRecord& command : commands) manager->IssueCommand(command);
    });
    try {
        StartLocalHostedServer(mapId, false);
        // Asked of the running server because the system chose the port.
        const std::vector<IpEndPoint> endPoints = State().HostedServer->ListenEndPoints();
        if (endPoints.empty()) throw InvalidOperationError("The local server listens nowhere.");
        FrameCommandManager& manager = Veltor::StartNetworkGame(
            EndpointList::CreateSingle(endPoints.front().Address().ToString(), endPoints.front().Port()), std::nullopt,
            true);
        InstallDesyncReport(manager);
        *target = CurrentFrameCommandManagerHandle();
    } catch (...) {
        // After a failed start a handler left behind would still be waiting when the next lobby
        // opens.
        CommandSignal().Remove(*handler);
        throw;
    }
}

// The name has to equal the map's title exactly, case included, and the first match in the order
// of the cache wins. Entries without details are passed over. Without content the search finds
// nothing and ends in the same error.
void ApplicationCore::StartGameOnNamedMap(const std::string& mapName) {
    CoreSlots& state = State();
    auto* maps = state.Content ? dynamic_cast<MapCache*>(state.Content->MapCache()) : nullptr;
    std::optional<std::string> found;
    if (maps != nullptr)
        for (MapCacheEntry* entry : maps->Entries()) {
            std::shared_ptr<const MapEntryDetails> details = entry->Details();
            if (details != nullptr && details->Title == mapName) {
                found = entry->Uid();
                break;
            }
        }
    if (!found) throw InvalidOperationError(fmt::format("No map named '{}' was found in the content.", mapName));
    StartGameWithCommands(*found, {CommandRecord::CreateImmediate(std::string(ReadyCommandText)),
                                   CommandRecord::CreateImmediate(std::string(SpeedCommandPrefix) + "2")});
}

// Calms the engine before a match is exchanged: sounds stop, pending screenshots are finished and
// the interface's timing starts afresh. Each step is tried before the first error is thrown.
void ApplicationCore::RunIsolatedActions() {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching(
        [] {
            if (SoundPlayer* sound = SoundPlayer::Current()) sound->StopMusic();
        },
        first);
    RunCatching(
        [] {
            if (SoundPlayer* sound = SoundPlayer::Current()) sound->StopAllSounds();
        },
        first);
    RunCatching(
        [] {
            if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) renderer->WaitForScreenshots();
        },
        first);
    RunCatching([&] { state.UiTimer.reset(); }, first);
    // A request that has not been served yet is dropped, so it does not turn into a picture of the
    // next screen.
    RunCatching([&] { state.ScreenshotRequested.store(false); }, first);
    if (first) std::rethrow_exception(first);
}

// False for a shell map behind a lobby, which is on screen but not the current manager's world,
// and for a world that is already being disposed.
bool ApplicationCore::IsCurrentManagerWorld(const SimulationWorld& world) noexcept {
    FrameCommandManager* manager = CurrentFrameCommandManager();
    return manager != nullptr && manager->World() == &world && !world.Disposing();
}

bool ApplicationCore::CatchUpScreenFlag() noexcept { return State().CatchUpScreenRaised.load(); }

void ApplicationCore::SetCatchUpScreenFlag(bool raised) noexcept { State().CatchUpScreenRaised.store(raised); }

// Raised when the old world is gone and the new one is not built yet, so handlers find neither
// presenter nor shown world.
Event<>& ApplicationCore::MapStarting() {
    static Event<> event;
    return event;
}

// Raised after the world has loaded and its manager has started, so handlers can use both. A world
// given to a manager that is already running does not raise it.
Event<>& ApplicationCore::GameStarted() {
    static Event<> event;
    return event;
}

// Benchmark -------------------------------------------------------------------

BenchmarkRun* ApplicationCore::Benchmark() noexcept { return State().Benchmark.get(); }

void ApplicationCore::StartBenchmarkRun(const std::string& label, const MillisecondClock* clock) {
    State().Benchmark = std::make_unique<BenchmarkRun>(label, clock);
}

bool ApplicationCore::StartBenchmarkMeasuring() {
    // The run has to have been created earlier by StartBenchmarkRun; false tells the caller that
    // there is none.
    BenchmarkRun* run = Benchmark();
    if (run == nullptr) return false;
    run->StartMeasuring();
    return true;
}

// Acts only while a benchmark is measuring. The report is written before the exit is requested, so
// an error in writing it leaves the engine running.
void ApplicationCore::ExitIfQuitPending() {
    BenchmarkRun* run = Benchmark();
    if (run == nullptr || !run->Status().Measuring) return;
    run->WriteReport();
    RequestExit();
}

// Captures -----------------------------------------------------------------------

void ApplicationCore::SetCaptureRequestsEnabled(bool enabled) noexcept {
    CoreSlots& state = State();
    state.CaptureRequestsEnabled.store(enabled);
    // Makes the next check run at once, without waiting out an interval begun earlier.
    state.NextCaptureTime = 0;
}

// Lets another program ask for pictures through files. A request is a file with the request
// extension in the requests folder; its name without the extension names the picture. Each poll
// serves one request, so three waiting files take three polls.
void ApplicationCore::CaptureFrameIfDue() {
    namespace fs = std::filesystem;
    CoreSlots& state = State();
    if (!state.CaptureRequestsEnabled.load()) return;
    int64_t now = Veltor::NowMilliseconds();
    if (now < state.NextCaptureTime) return;
    // Set before the work below, so an empty folder or an error also waits a full interval and the
    // disk is not searched in each frame.
    state.NextCaptureTime = now + CapturePollInterval;
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    // The requests stay in their folder and are served once there is a renderer.
    if (renderer == nullptr) return;
    fs::path captures = fs::path(PlatformPaths::DefaultSupportDirectory()) / CapturesFolderName;
    fs::path requests = captures / CaptureRequestsFolderName;
    std::error_code error;
    // A plain file in the folder's place would make the creation on the next line fail, so it is
    // removed first.
    if (fs::exists(requests, error) && !fs::is_directory(requests, error)) fs::remove(requests);
    fs::create_directories(requests);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(requests))
        if (entry.is_regular_file(error) && entry.path().extension() == CaptureRequestExtension)
            files.push_back(entry.path());
    if (files.empty()) return;
    // Requests are served in the order of their names, compared as text and not as numbers: "10"
    // comes before "2", but "02" before "10".
    const fs::path request = *std::min_element(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    // Removed before the picture is taken, so a request is used once and a capture that fails is
    // not tried again at each poll.
    fs::remove(request);
    fs::path path = captures / (std::string(CapturePrefix) + SafePathComponent(request.stem().string()) +
                                std::string(ScreenshotExtension));
    WriteLogLine(GeneralLogChannel, fmt::format("Saving requested capture {}", path.string()));
    renderer->SaveScreenshot(path);
}

// Facade ----------------------------------------------------------------------

ContentContext* ApplicationCore::Content() noexcept { return State().Content.get(); }
// The pointers that these accessors return are borrowed and null where nothing is loaded. A
// content set-up or a world start can destroy what they point at, so ask again instead of keeping
// them.
FrameCommandManager* ApplicationCore::CurrentManager() noexcept { return CurrentFrameCommandManager(); }
WorldRenderer* ApplicationCore::Presenter() noexcept { return State().Presenter.get(); }
InstalledPackages* ApplicationCore::Packages() noexcept { return State().Packages.get(); }
PackageRegistrations* ApplicationCore::Registrations() noexcept { return State().Registrations.get(); }
Server* ApplicationCore::HostedServer() noexcept { return State().HostedServer.get(); }

CursorManager* ApplicationCore::Cursors() noexcept { return State().Cursors.get(); }

// Takes effect when the next frame chooses its cursor; the cursor manager itself is not touched
// here.
void ApplicationCore::SetCursorHidden(bool hidden) noexcept { State().CursorHidden.store(hidden); }
MtRandom& ApplicationCore::Random() { return CoreRandom(); }
int32_t ApplicationCore::RenderFrameCount() noexcept { return State().RenderFrameCount; }
// Empty until InitializeApplication has read the version.
const std::string& ApplicationCore::EngineVersion() noexcept { return State().EngineVersion; }

// Throws without a manager instead of returning zero, since zero is a real frame number: the one a
// match has before it starts.
int32_t ApplicationCore::NetFrameNumber() {
    FrameCommandManager* manager = CurrentManager();
    if (manager == nullptr) throw InvalidOperationError("There is no current match.");
    return manager->NetworkFrame();
}

int32_t ApplicationCore::LocalFrameNumber() {
    FrameCommandManager* manager = CurrentManager();
    if (manager == nullptr) throw InvalidOperationError("There is no current match.");
    return manager->LocalFrame();
}

int32_t ApplicationCore::LocalClientIndex() {
    FrameCommandManager* manager = CurrentManager();
    if (manager == nullptr) throw InvalidOperationError("There is no current match.");
    return manager->Connection().LocalClientIndex();
}

// Unlike LocalClientIndex, this looks for the client's record in the match set-up. Zero is also
// the answer when the set-up has no such record, so the value alone does not prove that there is
// one.
int32_t ApplicationCore::LocalClientRecordValue() {
    FrameCommandManager* manager = CurrentManager();
    if (manager == nullptr) throw InvalidOperationError("There is no current match.");
    const SessionClient* client = manager->GameSetup().ClientWithIndex(manager->Connection().LocalClientIndex());
    return client != nullptr ? client->Index : 0;
}

void ApplicationCore::RaiseManagerEvent(FrameCommandManager* manager) { ManagerEvent().Raise(manager); }

// Raising this signal is what sends off the commands waiting in StartGameWithCommands.
void ApplicationCore::InvokeStaticHandlerA() { CommandSignal().Raise(); }

// Adds the world, the current manager and the presenter to a copy of the caller's arguments. They
// are stored as raw pointers in std::any, so a reader has to ask for exactly that pointer type,
// and each of them may be null.
CreationArguments ApplicationCore::StandardArguments(SimulationWorld* world, const CreationArguments& extraArguments) {
    CreationArguments arguments = extraArguments;
    arguments.Add(std::string(WorldArgumentKey), std::any(world));
    arguments.Add(std::string(ManagerArgumentKey), std::any(CurrentFrameCommandManager()));
    arguments.Add(std::string(PresenterArgumentKey), std::any(State().Presenter.get()));
    return arguments;
}

std::shared_ptr<WidgetNode> ApplicationCore::OpenWindowForWorld(SimulationWorld* world, std::string_view windowId) {
    CreationArguments arguments = StandardArguments(world, {});
    return WidgetRoot::Instance().OpenWindow(windowId, arguments);
}

// Takes the world on screen, which behind a lobby is the shell map's. Use OpenWindowForWorld where
// another world is meant.
std::shared_ptr<WidgetNode> ApplicationCore::OpenWindowWithArgs(std::string_view windowId,
                                                                const CreationArguments& extraArguments) {
    CreationArguments arguments = StandardArguments(ShownWorld(), extraArguments);
    return WidgetRoot::Instance().OpenWindow(windowId, arguments);
}

// The entry belongs to the map cache and goes with the content, so do not keep the pointer across
// a set-up. Null means that the record names no map or that no map cache is loaded.
MapCacheEntry* ApplicationCore::MapPreview(const GameRecord& record) {
    auto* maps = State().Content ? dynamic_cast<MapCache*>(State().Content->MapCache()) : nullptr;
    if (maps == nullptr || record.MapId.empty()) return nullptr;
    return &maps->GetEntry(record.MapId);
}

// Builds an object by its type name through the loaded content's creator, with the same standard
// arguments that windows receive. The caller owns the result.
std::unique_ptr<Object> ApplicationCore::CreateWithStandardArgs(SimulationWorld* world, std::string_view typeName,
                                                                const CreationArguments& extraArguments) {
    ContentContext* content = State().Content.get();
    if (content == nullptr || content->Creator() == nullptr)
        throw InvalidOperationError(fmt::format("'{}' cannot be made without loaded content.", typeName));
    return content->Creator()->CreateObject<Object>(typeName, StandardArguments(world, extraArguments));
}

int32_t ApplicationCore::CoreSetting() noexcept { return State().CoreSetting.load(); }
void ApplicationCore::SetCoreSetting(int32_t value) noexcept { State().CoreSetting.store(value); }

// Each event is a function-local static: built at its first use, one for the whole process, and
// independent of the order in which files are initialised. Handlers thus outlive content and
// worlds unless they are removed.
Event<FrameCommandManager*>& ApplicationCore::ManagerEvent() {
    static Event<FrameCommandManager*> event;
    return event;
}
Event<FrameCommandManager*, const std::optional<std::string>&, FrameConnection*>&
ApplicationCore::ConnectionStateChanged() {
    static Event<FrameCommandManager*, const std::optional<std::string>&, FrameConnection*> event;
    return event;
}
// StartGameWithCommands waits on this event for the lobby's first answer. Since ContentSetup
// clears it, a switch of content also drops commands that are still waiting.
Event<>& ApplicationCore::CommandSignal() {
    static Event<> event;
    return event;
}
Event<>& ApplicationCore::AuxiliaryEventOne() {
    static Event<> event;
    return event;
}
Event<>& ApplicationCore::AuxiliaryEventTwo() {
    static Event<> event;
    return event;
}
// Raised after content and renderer have been released, so handlers must not rely on either.
Event<>& ApplicationCore::ShutdownHook() {
    static Event<> event;
    return event;
}

// Brings the process back towards the state before a first start, so that one test does not see
// what another loaded. Errors of the teardown are ignored on purpose: a test that failed half-way
// may leave objects that do not release well.
void ApplicationCore::ResetForTesting() {
    CoreSlots& state = State();
    (void)TearDownLoadedState();
    state.WorldTarget.reset();
    StopHostedServer();
    std::exception_ptr ignored;
    RunCatching([&] { ReleasePlatformObjects(state); }, ignored);
    state.Backend.reset();
    state.Packages.reset();
    state.Registrations.reset();
    state.RelaunchProgram.reset();
    // A context left pending would make the next test's start fail when it tries to publish its
    // own.
    HostEntry::ClearPendingLaunchContext(HostEntry::PendingLaunchContext());
    HostEntry::ExitStartupGuard();
    state.UiTimer.reset();
    state.CursorHidden.store(false);
    Veltor::CoreState().LastConnectionState = 0;
    state.RenderFrameCount = 0;
    state.ScreenshotRequested.store(false);
    state.CaptureRequestsEnabled.store(CaptureRequestsFromEnvironment());
    state.NextCaptureTime = 0;
    state.Benchmark.reset();
    state.CoreSetting.store(0);
    // Handlers of an earlier test may point at what it has left behind.
    ResetDefaultHandlers();
    // These events are outside ResetDefaultHandlers because a content set-up must keep their
    // handlers. Here they get the same treatment: cleared, then given one handler that does
    // nothing.
    for (Event<>* event : {&AuxiliaryEventTwo(), &ShutdownHook(), &MapStarting(), &GameStarted()}) {
        event->Clear();
        event->Add([] {});
    }
    // The hooks go too, so a test has to call Configure again before it can load content.
    state.Hooks = {};
    CommandNameDispatcher::SetHost(nullptr);
    // An exit requested by an earlier test would otherwise end the next frame loop straight away.
    EngineExitStatus::Set(RunningStatus);
}

} // namespace Veltor
