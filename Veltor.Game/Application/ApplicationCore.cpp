#include "Veltor.Game/Application/ApplicationCore.h"

#include "Veltor.Game/Application/CoreCommandHost.h"
#include "Veltor.Game/Application/CrashReport.h"
#include "Veltor.Game/Application/HostEntry.h"
#include "Veltor.Game/Application/LaunchContext.h"
#include "Veltor.Game/Application/PackageRegistrations.h"
#include "Veltor.Game/Application/EngineExitStatus.h"
#include "Veltor.Game/Application/FrameLoop.h"
#include "Veltor.Game/Application/FrameLoopDriver.h"
#include "Veltor.Game/Application/LaunchPackage.h"
#include "Veltor.Game/Application/MatchStarts.h"
#include "Veltor.Game/Application/ProcessLaunch.h"
#include "Veltor.Game/Application/ScreenshotPaths.h"
#include "Veltor.Game/Application/WatchdogThread.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Content/InstalledPackages.h"
#include "Veltor.Game/Content/LoadScreen.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/SoundPlayer.h"
#include "Veltor.Game/Hosting/HostContent.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Input/QueuedInputHandler.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Input/SuspendedInputHandler.h"
#include "Veltor.Game/Network/CommandNameDispatcher.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/IpEndPoint.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Network/PeriodicTimer.h"
#include "Veltor.Game/Platform/PlatformApi.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/PlatformPaths.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

namespace Veltor {
namespace {

struct CoreSlots {
    ApplicationCore::Hooks Hooks;
    std::string EngineVersion;
    std::unique_ptr<PlatformApi> Backend;
    std::unique_ptr<Disposable> ServiceHandle;
    std::unique_ptr<InstalledPackages> Packages;
    std::unique_ptr<PackageRegistrations> Registrations;
    std::optional<std::string> RelaunchProgram;
    std::unique_ptr<ContentContext> Content;
    std::unique_ptr<RendererWorldTarget> WorldTarget;
    std::unique_ptr<WorldRenderer> Presenter;
    ViewSizeDefaults ViewDefaults;
    std::unique_ptr<Server> HostedServer;
    std::unique_ptr<PeriodicTimer> UiTimer;
    int32_t RenderFrameCount = 0;
    std::atomic<bool> ScreenshotRequested{false};
    CoreCommandHost CommandHost;
    // The window's events wait here for the next logic step.
    InputActionQueue InputQueue;
    QueuedInputHandler Input{InputQueue, WidgetRoot::Instance()};
};

CoreSlots& State() {
    static CoreSlots state;
    return state;
}

MtRandom& CoreRandom() {
    static MtRandom random(static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

void Console(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

void ResetDefaultHandlers() {
    // Each event keeps one do-nothing handler so that raising never finds it empty.
    ApplicationCore::CommandSignal().Clear();
    ApplicationCore::CommandSignal().Add([] {});
    ApplicationCore::ConnectionStateChanged().Clear();
    ApplicationCore::ConnectionStateChanged().Add([](FrameCommandManager*, const std::optional<std::string>&,
                                                     FrameConnection*) {});
    ApplicationCore::AuxiliaryEventOne().Clear();
    ApplicationCore::AuxiliaryEventOne().Add([] {});
    ApplicationCore::ManagerEvent().Clear();
    ApplicationCore::ManagerEvent().Add([](FrameCommandManager*) {});
}

std::string ReadVersion() {
    std::ifstream file(std::filesystem::path(PlatformPaths::EngineDirectory()) / ApplicationCore::VersionFileName);
    std::string version;
    if (file) std::getline(file, version);
    while (!version.empty() && (version.back() == '\r' || version.back() == ' ')) version.pop_back();
    return version.empty() ? std::string(ApplicationCore::DevelopmentVersion) : version;
}

// Disposes and clears the three objects of a platform candidate, logging
// each failure on the graphics channel.
void ReleasePlatformObjects(CoreSlots& state) {
    auto guarded = [](const char* what, const std::function<void()>& release) {
        try {
            release();
        } catch (const std::exception& error) {
            WriteLogLine(ApplicationCore::GraphicsLogChannel, fmt::format("Releasing the {} failed: {}", what,
                                                                          error.what()));
        }
    };
    guarded("renderer", [&] {
        state.WorldTarget.reset();
        QuadBatchRenderer::Uninstall();
    });
    guarded("sound player", [] { SoundPlayer::Uninstall(); });
    guarded("platform service", [&] {
        std::unique_ptr<Disposable> handle = std::move(state.ServiceHandle);
        if (handle) handle->Dispose();
    });
}

void InitializePlatform(CoreSlots& state) {
    UserSettings& settings = CurrentSettings();
    const std::string candidates[] = {settings.Game.Platform, std::string(HeadlessPlatform::Name), std::string()};
    for (const std::string& name : candidates) {
        if (name.empty()) throw InvalidOperationError(std::string(ApplicationCore::NoPlatformMessage));
        settings.Game.Platform = name;
        try {
            std::unique_ptr<PlatformApi> backend = ApplicationCore::CreatePlatformBackend(name);
            QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(*backend, settings.Graphics));
            SoundPlayer::Install(std::make_unique<SoundPlayer>(*backend, settings.Sound));
            state.ServiceHandle = backend->CreateServiceHandle();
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
    std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext();
    if (pending && pending->PackageId() != packageId)
        throw InvalidOperationError(fmt::format("The content package '{}' does not match the launch context's '{}'.",
                                                packageId, pending->PackageId()));
}

// What a crash report says about the running engine.
void InstallCrashFacts() {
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
        if (map.Uid) return fmt::format("{} ({})", map.Title, *map.Uid);
        return map.Title;
    };
    CrashReport::SetFacts(std::move(facts));
}

SimulationWorld* ShownWorld() {
    WorldRenderer* presenter = State().Presenter.get();
    return presenter != nullptr ? &presenter->World() : nullptr;
}

// Takes the presenter out of its slot and disposes it (with its world),
// after the current manager let go of that world.
void DisposePresenter() {
    CoreSlots& state = State();
    std::unique_ptr<WorldRenderer> presenter = std::move(state.Presenter);
    if (!presenter) return;
    if (CurrentFrameCommandManager() != nullptr && CurrentFrameCommandManager()->World() == &presenter->World()) CurrentFrameCommandManager()->SetWorld(nullptr);
    presenter->Dispose();
}

// The frame loop over the real engine.
class CoreLoopDriver final : public FrameLoopDriver {
public:
    int64_t NowMilliseconds() override { return Veltor::NowMilliseconds(); }
    void Sleep(int32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    bool ExitRequested() override { return EngineExitStatus::Current() != ApplicationCore::RunningStatus; }
    const GraphicsSettings& Graphics() override { return CurrentSettings().Graphics; }

    int32_t LogicTimestep() override {
        SimulationWorld* world = ShownWorld();
        if (world == nullptr) return FrameLoopPacing::NoWorldTimestep;
        WorldCommandManager* owner = world->CommandManager();
        if (owner != nullptr && owner->IsReplay() && world->ReplayTimestep() == 0)
            return FrameLoopPacing::NoWorldTimestep;
        if (CurrentFrameCommandManager() != nullptr && CurrentFrameCommandManager()->World() == world) return CurrentFrameCommandManager()->TimestepMs();
        return world->Timestep();
    }
    bool CatchingUp() override {
        const WorldCommandManager* owner = CurrentWorldOwner();
        return owner != nullptr && owner->NetworkFrame() <= owner->CatchUpTargetFrame();
    }
    bool InNormalPlay() override {
        const WorldCommandManager* owner = CurrentWorldOwner();
        return owner != nullptr && owner->NetworkFrame() > owner->CatchUpTargetFrame() && !owner->IsReplay();
    }
    void LogicTick() override { ApplicationCore::LogicTick(); }
    void RenderFrame() override { ApplicationCore::RenderFrame(); }
    // The watchdog's view of the loop.
    void StatusInit(int64_t) override { FrameLoopStatusInit(); }
    void StatusUpdate(FrameLoopStage stage) override {
        FrameLoopStatusUpdate(StageText(stage), CurrentFrameCommandManager(), ApplicationCore::RenderFrameCount());
    }
    bool WindowSuspended() override {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        return renderer != nullptr && renderer->WindowSuspended();
    }
    void PumpSuspendedInput() override {
        QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
        if (renderer == nullptr) return;
        SuspendedInputHandler dropped(WidgetRoot::Instance());
        renderer->Window().PumpInput(dropped);
    }

private:
    static std::string_view StageText(FrameLoopStage stage) {
        switch (stage) {
        case FrameLoopStage::LoopStart: return "loop start";
        case FrameLoopStage::Pass: return "loop pass";
        case FrameLoopStage::LogicBegin: return "logic begin";
        case FrameLoopStage::LogicEnd: return "logic end";
        }
        return "loop";
    }
    static const WorldCommandManager* CurrentWorldOwner() {
        if (CurrentFrameCommandManager() == nullptr || CurrentFrameCommandManager()->World() == nullptr) return nullptr;
        return CurrentFrameCommandManager()->World()->CommandManager();
    }
};

} // namespace

void ApplicationCore::Configure(Hooks hooks) { State().Hooks = std::move(hooks); }

// Start-up ------------------------------------------------------------------

void ApplicationCore::InitializeApplication(const LaunchArguments& arguments) {
    std::shared_ptr<LaunchContext> result;
    InitializeApplication(arguments, nullptr, result);
}

void ApplicationCore::InitializeApplicationEntry(const LaunchArguments& arguments,
                                                 const std::shared_ptr<LaunchContext>& context) {
    std::shared_ptr<LaunchContext> dropped;
    InitializeApplication(arguments, context, dropped);
}

void ApplicationCore::InitializeApplication(const LaunchArguments& arguments, std::shared_ptr<LaunchContext> context,
                                            std::shared_ptr<LaunchContext>& result) {
    CoreSlots& state = State();
    result.reset();
    InstallCrashFacts();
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
        if (!HasSettings()) InitializeSettings(arguments);
        if (packageId.empty()) throw InvalidOperationError(std::string(NoPackageMessage));
        std::shared_ptr<LaunchContext> created =
            CreateLaunchContext(arguments, packageId, package.SearchPaths, package.ExplicitPaths);
        if (!HostEntry::PublishLaunchContext(created)) {
            created->Release();
            throw InvalidOperationError("Another launch context is pending: the engine is already starting.");
        }
        result = created;
        context = created;
    } else if (!HasSettings()) {
        if (context->Key().IsDefault())
            InitializeSettings(arguments);
        else
            InitializeSettingsWithModDefaults(
                arguments, StorageKey::CombineName(PlatformPaths::DefaultSupportDirectory(), packageId, context->Key()));
    }

    std::optional<LaunchPreparation> preparation = context->Preparation();
    if (!preparation) throw ArgumentError("The launch context has no prepared state.", "context");
    if (!preparation->IsReady())
        throw InvalidOperationError(fmt::format("The launch context is not ready (status {} and {}).",
                                                preparation->PackageStatus, preparation->SettingsStatus));
    if (!preparation->Matches(CurrentSettings()))
        throw InvalidOperationError("The launch context was prepared for other settings than this run's.");

    InitializePlatform(state);
    CommandNameDispatcher::SetHost(&state.CommandHost);

    state.Packages = std::make_unique<InstalledPackages>(package.SearchPaths, package.ExplicitPaths);
    Console("Installed content packages:");
    for (const std::string& id : state.Packages->Ids())
        Console(fmt::format("  {}: {} {}", id, state.Packages->Get(id).Metadata().TitleKey(),
                           state.Packages->Get(id).Metadata().Version()));
    std::string relaunch = arguments.GetValue(RelaunchProgramKey, "");
    if (!relaunch.empty()) state.RelaunchProgram = relaunch;

    state.Registrations = std::make_unique<PackageRegistrations>();
    if (!packageId.empty() && state.Packages->TryGet(packageId) != nullptr) {
        const std::string* installedPath = state.Packages->PathsById().Find(packageId);
        std::string registered = StripRegistrationQuotes(arguments.GetValue(RegistrationKey, ""));
        if (!registered.empty())
            state.Registrations->Register(packageId, registered, PackageRegistrations::DefaultKind, true);
        state.Registrations->MarkLaunched(packageId, installedPath != nullptr ? *installedPath : packageId, true);
    }
    Console("Registered content packages:");
    for (const PackageRegistrations::Entry& entry : state.Registrations->Entries())
        Console(fmt::format("  {}", PackageRegistrations::Describe(entry)));

    ContentSetup(packageId, arguments);
}

std::shared_ptr<LaunchContext> ApplicationCore::CreateLaunchContext(const LaunchArguments& arguments,
                                                                    const std::string& packageId,
                                                                    const std::vector<std::string>& searchPaths,
                                                                    const std::vector<std::string>& explicitPaths) {
    LaunchOptions::OptionTable options;
    for (const auto& [key, value] : arguments) options.Set(key, value);
    LaunchOptions launch(PlatformPaths::EngineDirectory(), PlatformPaths::DefaultSupportDirectory(), searchPaths,
                         explicitPaths, options);
    // A package named by its folder is found there; one named by id is
    // looked up in the search paths when the content is opened.
    std::string path;
    for (const std::string& folder : explicitPaths)
        if (std::filesystem::path(folder).filename() == packageId) path = folder;
    LaunchPreparation preparation =
        HasSettings() ? LaunchPreparation::Record(CurrentSettings()) : LaunchPreparation::RecordDefaults();
    return std::make_shared<LaunchContext>(packageId, path, std::move(launch), StorageKey::Default(),
                                           std::move(preparation));
}

LaunchArguments ApplicationCore::ResolveLaunchArguments(const LaunchArguments& arguments) {
    if (std::shared_ptr<LaunchContext> pending = HostEntry::PendingLaunchContext()) {
        LaunchArguments fromContext = pending->Options().ToArguments();
        if (fromContext.Count() > 0) return fromContext;
    }
    return arguments.Clone();
}

std::unique_ptr<PlatformApi> ApplicationCore::CreatePlatformBackend(std::string_view name) {
    CoreSlots& state = State();
    if (state.Hooks.BackendFactory) {
        std::unique_ptr<PlatformApi> backend = state.Hooks.BackendFactory(name);
        if (backend) return backend;
    }
    if (name == HeadlessPlatform::Name) return std::make_unique<HeadlessPlatform>();
    throw InvalidOperationError(fmt::format("No platform named '{}' is registered.", name));
}

void ApplicationCore::ContentSetup(const std::string& packageId, const LaunchArguments& arguments) {
    CoreSlots& state = State();
    RequireLaunchContextPackage(packageId);
    LaunchArguments launchArguments = ResolveLaunchArguments(arguments);
    ResetDefaultHandlers();
    if (std::exception_ptr error = TearDownLoadedState()) std::rethrow_exception(error);
    ReplaceSharedDelayedActionQueue();
    if (packageId.empty()) throw InvalidOperationError(std::string(NoPackageMessage));
    if (!state.Packages || !state.Packages->Contains(packageId))
        throw InvalidOperationError(fmt::format("The content package '{}' is not installed.", packageId));
    if (!state.Hooks.Runtime) throw InvalidOperationError("The application was given no content runtime.");

    Console(fmt::format("Loading content package {}", packageId));
    if (SoundPlayer* sound = SoundPlayer::Current(); sound != nullptr) sound->StopMusic();
    auto content = std::make_unique<ContentContext>(*state.Hooks.Runtime, state.Packages->Get(packageId),
                                                    *state.Packages, true);
    ContentContext& loaded = *content;
    state.Content = std::move(content);
    Veltor::CoreState().Content = &loaded;
    if (LoadScreen* screen = loaded.CurrentLoadScreen(); screen != nullptr && !screen->IsShowing()) {
        WriteLogLine(GeneralLogChannel, "The load screen asked to stop the content set-up.");
        return;
    }

    // Rules, sounds, translations and graphics follow the content's files.
    loaded.InitializeContentServices();
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current(); renderer != nullptr)
        renderer->InitializeFonts(*loaded.Manifest(), *loaded.FileSystem());
    if (state.Hooks.Runtime->Rules) (void)loaded.LazyValueA();
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current(); renderer != nullptr) {
        std::string title = loaded.Manifest()->Metadata().PrimaryText();
        if (!title.empty()) renderer->Window().SetTitle(title);
    }
    StartLocalGame();
    (void)launchArguments;
}

std::exception_ptr ApplicationCore::TearDownLoadedState() {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching([] { QuadBatchRenderer* r = QuadBatchRenderer::Current(); if (r) r->WaitForScreenshots(); }, first);
    RunCatching([] { DisposePresenter(); }, first);
    RunCatching([&] {
        std::unique_ptr<Server> server = std::move(state.HostedServer);
        if (server) server->SetStopping();
    }, first);
    RunCatching([] { SetCurrentFrameCommandManager(nullptr); }, first);
    RunCatching([&] {
        std::unique_ptr<ContentContext> content = std::move(state.Content);
        Veltor::CoreState().Content = nullptr;
        if (content) content->Dispose();
    }, first);
    return first;
}

std::exception_ptr ApplicationCore::ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context,
                                                        bool runShutdownHook) {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching([] { WatchdogThread::Stop(); }, first);
    if (std::exception_ptr error = TearDownLoadedState(); error && !first) first = error;
    RunCatching([&] { state.Packages.reset(); }, first);
    RunCatching([&] {
        if (!context) throw NullReferenceError("The released run has no launch context.");
        context->Release();
    }, first);
    // What the run set up around the content: the command host, the user
    // interface's timer, the registrations and the hosted server.
    RunCatching([&] {
        CommandNameDispatcher::SetHost(nullptr);
        state.UiTimer.reset();
        state.Registrations.reset();
        std::unique_ptr<Server> server = std::move(state.HostedServer);
        if (server) server->SetStopping();
    }, first);
    RunCatching([] { SoundPlayer::Uninstall(); }, first);
    RunCatching([&] {
        std::unique_ptr<Disposable> handle = std::move(state.ServiceHandle);
        if (handle) handle->Dispose();
    }, first);
    RunCatching([&] {
        state.WorldTarget.reset();
        QuadBatchRenderer::Uninstall();
        state.Backend.reset();
    }, first);
    if (runShutdownHook) RunCatching([] { ShutdownHook().Raise(); }, first);
    if (context) HostEntry::ClearPendingLaunchContext(context);
    return first;
}

void ApplicationCore::PrepareRun() {
    CoreSlots& state = State();
    if (state.Content && !state.Presenter) StartFirstScreen();
    if (state.Hooks.BeforeLoop) state.Hooks.BeforeLoop();
}

namespace {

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
    WatchdogThread::Start(std::string());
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
    int32_t status = RunApplicationLoopOnly();
    Shutdown();
    return status;
}

void ApplicationCore::LogicTick() {
    CoreSlots& state = State();
    if (state.Content && state.Content->IsOwnerThread()) state.Content->FlushOnOwnerThread();
    RunDueDelayedActions();
    RunQueuedInputActions(state.InputQueue);
    FrameCommandManager* manager = CurrentFrameCommandManager();
    if (manager == nullptr) return;
    if (auto* network = dynamic_cast<NetworkConnection*>(&manager->Connection()); network != nullptr) {
        int32_t connectionState = static_cast<int32_t>(network->State());
        if (connectionState != Veltor::CoreState().LastConnectionState) {
            Veltor::CoreState().LastConnectionState = connectionState;
            ConnectionStateChanged().Raise(manager, std::optional<std::string>(), network);
        }
    }
    TickManager(*manager);
    // A shown world of another manager (the shell map behind a lobby) ticks too.
    SimulationWorld* shown = ShownWorld();
    if (shown != nullptr && shown != manager->World())
        if (auto* owner = dynamic_cast<FrameCommandManager*>(shown->CommandManager()); owner != nullptr)
            TickManager(*owner);
}

void ApplicationCore::TickManager(FrameCommandManager& manager) {
    CoreSlots& state = State();
    SimulationWorld* world = manager.World();
    int64_t now = Veltor::NowMilliseconds();
    if (!state.UiTimer) state.UiTimer = std::make_unique<PeriodicTimer>([] { return UiTickInterval; }, now);
    if (state.UiTimer->IsDue(now)) {
        state.UiTimer->Advance(now);
        WidgetRoot::Instance().TickAll();
    }
    PeriodicTimer& timer = manager.FrameTimer();
    if (!timer.IsDue(now)) return;
    timer.Advance(now);
    manager.Tick();
    if (world == nullptr) return;
    if (manager.TryTick()) world->Tick();
}

void ApplicationCore::RenderFrame() {
    CoreSlots& state = State();
    ++state.RenderFrameCount;
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    WorldRenderer* presenter = state.Presenter.get();
    if (presenter != nullptr) {
        presenter->BeginFrameHooks();
        presenter->TickRender();
        presenter->PrepareRenderables();
    }
    if (renderer != nullptr) {
        if (presenter != nullptr) {
            renderer->ResizeWorldBuffer(presenter->Viewport().ViewSize());
            presenter->Draw();
        }
        renderer->BeginUI();
        if (presenter != nullptr) presenter->DrawScreenSpace();
        WidgetRoot::Instance().DrawPassAAll();
        WidgetRoot::Instance().DrawPassBAll();
        renderer->EndFrame(state.Input);
    }
    if (presenter != nullptr) presenter->EndFrameHooks();
    if (state.ScreenshotRequested.exchange(false)) TakeScreenshot();
}

void ApplicationCore::Shutdown() {
    CoreSlots& state = State();
    std::exception_ptr first;
    RunCatching([&] {
        std::unique_ptr<Server> server = std::move(state.HostedServer);
        if (server) server->SetStopping();
    }, first);
    // The shown world points at its manager: the disposed manager stays
    // allocated until the world is gone.
    std::shared_ptr<FrameCommandManager> manager = CurrentFrameCommandManagerHandle();
    RunCatching([] { SetCurrentFrameCommandManager(nullptr); }, first);
    RunCatching([] { DisposePresenter(); }, first);
    manager.reset();
    RunCatching([&] {
        std::unique_ptr<ContentContext> content = std::move(state.Content);
        Veltor::CoreState().Content = nullptr;
        if (content) content->Dispose();
    }, first);
    RunCatching([] { SoundPlayer::Uninstall(); }, first);
    RunCatching([&] {
        std::unique_ptr<Disposable> handle = std::move(state.ServiceHandle);
        if (handle) handle->Dispose();
    }, first);
    RunCatching([&] {
        state.WorldTarget.reset();
        QuadBatchRenderer::Uninstall();
    }, first);
    RunCatching([] { ShutdownHook().Raise(); }, first);
    if (first) std::rethrow_exception(first);
}

// Worlds ----------------------------------------------------------------------

FrameCommandManager& ApplicationCore::StartLocalGame() {
    // A shown match world goes with its manager; a shell map's world keeps
    // its manager until another world replaces it.
    FrameCommandManager* previous = CurrentFrameCommandManager();
    SimulationWorld* shown = ShownWorld();
    if (previous != nullptr && shown != nullptr && previous->World() == shown &&
        shown->Kind() != WorldKind::MenuBackground)
        DisposePresenter();
    FrameCommandManager& manager = Veltor::StartLocalGame();
    Veltor::CoreState().LastConnectionState = 0;
    return manager;
}

void ApplicationCore::StartMap(const std::string& mapId, WorldKind kind) {
    CoreSlots& state = State();
    if (!state.Content) throw InvalidOperationError("A map cannot start without loaded content.");
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw InvalidOperationError("A map cannot be shown without a renderer.");
    if (CurrentFrameCommandManager() == nullptr) StartLocalGame();
    FrameCommandManager& manager = *CurrentFrameCommandManager();
    DisposePresenter();
    auto world = std::make_unique<SimulationWorld>(mapId, *state.Content, &manager, kind);
    manager.SetWorld(world.get());
    if (!state.WorldTarget) state.WorldTarget = std::make_unique<RendererWorldTarget>(*renderer);
    state.Presenter = std::make_unique<WorldRenderer>(std::move(world), *state.WorldTarget, state.ViewDefaults,
                                                      CurrentSettings().Graphics);
    WriteLogLine(GeneralLogChannel, fmt::format("Loaded map {}", mapId));
    state.Presenter->LoadComplete();
    if (manager.NetworkFrame() == 0) {
        manager.StartGame();
        WriteLogLine(GeneralLogChannel, fmt::format("Started map {}", mapId));
    }
}

void ApplicationCore::StartMapOnLocalGame(const std::string& mapId) {
    StartLocalGame();
    StartMap(mapId, WorldKind::Match);
}

std::string ApplicationCore::ChooseShellMap() {
    CoreSlots& state = State();
    std::vector<ShellMapCandidate> candidates;
    if (state.Content && state.Hooks.ShellMaps)
        candidates = state.Hooks.ShellMaps(*state.Content);
    else if (auto* maps = state.Content ? dynamic_cast<MapCache*>(state.Content->MapCache()) : nullptr)
        candidates = ShellMapCandidatesOf(*maps);
    return Veltor::ChooseShellMap(candidates, CoreRandom());
}

void ApplicationCore::LoadShellMap() {
    std::string id = ChooseShellMap();
    StartMap(id, WorldKind::MenuBackground);
    ShellMapLoadedEvent().Raise();
}

void ApplicationCore::StartFirstScreen() {
    CoreSlots& state = State();
    if (!state.Content) throw InvalidOperationError("The first screen needs loaded content.");
    if (state.Content->MapCache() == nullptr) {
        Console(fmt::format("The content {} has no maps to show: the menus run without a shell map.",
                            state.Content->PackageId()));
        return;
    }
    LoadShellMap();
}

// Quit, captures, hosting, relaunch ------------------------------------------------

void ApplicationCore::RequestExit() noexcept { EngineExitStatus::Set(0); }

int32_t ApplicationCore::ExitStatus() noexcept { return EngineExitStatus::Current(); }

void ApplicationCore::RequestScreenshot() noexcept { State().ScreenshotRequested.store(true); }

void ApplicationCore::TakeScreenshot() {
    CoreSlots& state = State();
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (!state.Content || state.Content->Manifest() == nullptr || renderer == nullptr) {
        WriteLogLine(GeneralLogChannel, "A screenshot needs loaded content and a renderer; none was taken.");
        return;
    }
    const ContentManifest& manifest = *state.Content->Manifest();
    std::filesystem::path folder = ScreenshotFolder(PlatformPaths::DefaultSupportDirectory(), state.Content->PackageId(),
                                                    manifest.Metadata().PrimaryText());
    std::filesystem::create_directories(folder);
    std::string name = SafePathComponent(FormatTimestampedName(true, "-screenshot")) + std::string(ScreenshotExtension);
    std::filesystem::path path = folder / name;
    WriteLogLine(GeneralLogChannel, fmt::format("Saving screenshot {}", path.string()));
    renderer->SaveScreenshot(path);
}

void ApplicationCore::SignalHostedServer() {
    std::unique_ptr<Server>& slot = State().HostedServer;
    if (slot) slot->SetStopping();
}

std::vector<std::string> ApplicationCore::StartHostedServer(const ServerSettingsSection& settings) {
    CoreSlots& state = State();
    // A running server keeps its port and threads until it is stopped.
    if (state.HostedServer) {
        std::unique_ptr<Server> previous = std::move(state.HostedServer);
        previous->SetStopping();
        previous.reset();
    }
    std::optional<IpAddress> loopback = IpAddress::TryParse("127.0.0.1");
    std::vector<IpEndPoint> endPoints = {IpEndPoint(*loopback, settings.Port)};
    HostContent content;
    if (state.Content && state.Content->Manifest() != nullptr) {
        content.ContentId = state.Content->PackageId();
        content.Types = &state.Content->Runtime().Types();
    }
    content.SupportDirectory = PlatformPaths::DefaultSupportDirectory();
    state.HostedServer = std::make_unique<Server>(endPoints, settings, std::move(content), 2);
    std::vector<std::string> addresses;
    for (const IpEndPoint& endPoint : state.HostedServer->ListenEndPoints()) addresses.push_back(endPoint.ToString());
    return addresses;
}

bool ApplicationCore::RelaunchWithPackage(const std::string& program, std::vector<std::string> arguments,
                                          const std::vector<std::string>* extraArguments,
                                          const std::function<void()>& onFailure) {
    CoreSlots& state = State();
    std::string launched = program;
    if (extraArguments != nullptr) arguments.insert(arguments.end(), extraArguments->begin(), extraArguments->end());
    if (state.RelaunchProgram) {
        arguments.insert(arguments.begin(), program);
        launched = *state.RelaunchProgram;
    }
    std::optional<pid_t> child = SpawnProcess(launched, arguments);
    if (child && !ProcessHasExited(*child)) {
        RequestExit();
        return true;
    }
    if (onFailure) onFailure();
    return false;
}

// Facade ----------------------------------------------------------------------

ContentContext* ApplicationCore::Content() noexcept { return State().Content.get(); }
FrameCommandManager* ApplicationCore::CurrentManager() noexcept { return CurrentFrameCommandManager(); }
WorldRenderer* ApplicationCore::Presenter() noexcept { return State().Presenter.get(); }
InstalledPackages* ApplicationCore::Packages() noexcept { return State().Packages.get(); }
PackageRegistrations* ApplicationCore::Registrations() noexcept { return State().Registrations.get(); }
Server* ApplicationCore::HostedServer() noexcept { return State().HostedServer.get(); }
MtRandom& ApplicationCore::Random() { return CoreRandom(); }
int32_t ApplicationCore::RenderFrameCount() noexcept { return State().RenderFrameCount; }
const std::string& ApplicationCore::EngineVersion() noexcept { return State().EngineVersion; }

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

Event<FrameCommandManager*>& ApplicationCore::ManagerEvent() {
    static Event<FrameCommandManager*> event;
    return event;
}
Event<FrameCommandManager*, const std::optional<std::string>&, FrameConnection*>&
ApplicationCore::ConnectionStateChanged() {
    static Event<FrameCommandManager*, const std::optional<std::string>&, FrameConnection*> event;
    return event;
}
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
Event<>& ApplicationCore::ShutdownHook() {
    static Event<> event;
    return event;
}

void ApplicationCore::ResetForTesting() {
    CoreSlots& state = State();
    (void)TearDownLoadedState();
    state.WorldTarget.reset();
    if (std::unique_ptr<Server> server = std::move(state.HostedServer)) server->SetStopping();
    std::exception_ptr ignored;
    RunCatching([&] { ReleasePlatformObjects(state); }, ignored);
    state.Backend.reset();
    state.Packages.reset();
    state.Registrations.reset();
    state.RelaunchProgram.reset();
    HostEntry::ClearPendingLaunchContext(HostEntry::PendingLaunchContext());
    HostEntry::ExitStartupGuard();
    state.UiTimer.reset();
    Veltor::CoreState().LastConnectionState = 0;
    state.RenderFrameCount = 0;
    state.ScreenshotRequested.store(false);
    state.Hooks = {};
    CommandNameDispatcher::SetHost(nullptr);
    EngineExitStatus::Set(RunningStatus);
}

} // namespace Veltor
