#include "Veltor.iOS/Shell/AppShell.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/EngineExitStatus.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/GameThreadQueue.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"
#include "Veltor.iOS/Application/AppDelegate.h"
#include "Veltor.iOS/Application/RetailContentSetup.h"
#include "Veltor.iOS/Application/ViewController.h"
#include "Veltor.iOS/Engine/EngineHooks.h"
#include "Veltor.iOS/Engine/ScreenMetrics.h"
#include "Veltor.iOS/UIKit/AppBundle.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/DocumentPicker.h"
#include "Veltor.iOS/UIKit/MainQueue.h"
#include "Veltor.iOS/UIKit/UiApplication.h"
#include "Veltor.iOS/UIKit/UiScreen.h"
#include "Veltor.iOS/UIKit/UiWindow.h"
#include "Veltor.iOS/UIKit/UnhandledErrors.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

// Told once the engine has said it runs (the timed run counts from there, so
// that a slow start-up does not eat the run's time).
std::function<void()>& RunningHandler() {
    static std::function<void()> handler;
    return handler;
}

// Once the first logic steps have run, says what the engine shows.
void ReportRunning(int32_t checksLeft) {
    FrameCommandManager* manager = ApplicationCore::CurrentManager();
    const bool world = ApplicationCore::Presenter() != nullptr && manager != nullptr;
    if (world && manager->LocalFrame() == 0 && checksLeft > 0) {
        QueueAfterDelay(40, [checksLeft] { ReportRunning(checksLeft - 1); });
        return;
    }
    if (world)
        Console::WriteLine(fmt::format("engine running: shell map world at frame {}, {} frames rendered",
                                       manager->LocalFrame(), ApplicationCore::RenderFrameCount()));
    else
        Console::WriteLine(fmt::format("engine running without a world, {} frames rendered",
                                       ApplicationCore::RenderFrameCount()));
    if (std::function<void()> handler = std::exchange(RunningHandler(), nullptr)) handler();
}

// Ends a timed run: optionally a screenshot first, then exit status 0.
class RunTimer {
public:
    RunTimer(int32_t seconds, bool screenshot)
        : thread_([seconds, screenshot, this](std::stop_token stop) {
              pthread_setname_np(pthread_self(), "RunTimer");
              std::unique_lock lock(lock_);
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
              if (screenshot) {
                  if (wake_.wait_until(lock, stop, end - std::chrono::milliseconds(700), [] { return false; })) return;
                  if (stop.stop_requested()) return;
                  MainQueue::Post([] { ApplicationCore::RequestScreenshot(); });
              }
              wake_.wait_until(lock, stop, end, [] { return false; });
              if (stop.stop_requested()) return;
              Console::WriteLine(fmt::format("The run's {} seconds are up.", seconds));
              EngineExitStatus::Set(0);
          }) {}

private:
    std::mutex lock_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

std::atomic<bool> terminated{false};

// The mobile pump leaves the quit request alone; closing the window here is
// the platform ending the application.
int QuitWatch(void* userData, SDL_Event* event) {
    if (event->type == SDL_QUIT && !terminated.exchange(true)) {
        auto* delegate = static_cast<AppDelegate*>(userData);
        UiApplication::Shared().RecordEvent("willTerminate");
        delegate->WillTerminate();
    }
    return 1;
}

std::string DefaultBundle() {
    std::error_code error;
    fs::path here = fs::current_path(error) / "content";
    if (fs::is_directory(here, error)) return here.string();
    fs::path besideBuild = fs::path(AppBundle::RunningExecutable()).parent_path() / ".." / ".." / "content";
    if (fs::is_directory(besideBuild, error)) return fs::weakly_canonical(besideBuild, error).string();
    return here.string();
}

} // namespace

ShellOptions ShellOptions::Parse(const std::vector<std::string>& words) {
    ShellOptions options;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "RetailSetup") {
            if (value != "on" && value != "off")
                throw ArgumentError(fmt::format("RetailSetup is '{}'; it must be on or off.", value), "RetailSetup");
            options.RetailSetup = value == "on";
        } else if (key == "RetailFolder") {
            options.RetailFolder = value;
        } else if (key == "RunSeconds") {
            int32_t seconds = -1;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (error != std::errc() || end != value.data() + value.size() || seconds < 0)
                throw ArgumentError(fmt::format("RunSeconds is '{}'; it must be a whole number of 0 or more.", value),
                                    "RunSeconds");
            options.RunSeconds = seconds;
        } else if (key == "Screenshot") {
            options.Screenshot = value == "on";
        } else if (key == "Bundle") {
            options.Bundle = value;
        } else if (key == "Documents") {
            options.Documents = value;
        } else {
            options.EngineArguments.push_back(word);
        }
    }
    return options;
}

void AppShell::InstallQuitWatch(AppDelegate& delegate) {
    terminated = false;
    SDL_AddEventWatch(&QuitWatch, &delegate);
}

void AppShell::RemoveQuitWatch(AppDelegate& delegate) { SDL_DelEventWatch(&QuitWatch, &delegate); }

bool AppShell::PrepareDrivers() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool display = (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
    if (!display) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    return display;
}

int32_t AppShell::Run(const ShellOptions& options) {
    const bool display = PrepareDrivers();
    UnhandledErrors::InstallTerminateHandler();
    terminated = false;

    AppBundle& bundle = AppBundle::Main();
    std::error_code error;
    bundle.ResourcePath = fs::absolute(options.Bundle.empty() ? DefaultBundle() : options.Bundle, error).string();
    bundle.ExecutablePath = AppBundle::RunningExecutable();
    bundle.DocumentsDirectory = options.Documents.empty() ? AppBundle::DefaultDocumentsDirectory()
                                                          : fs::absolute(options.Documents, error).string();
    ScreenMetrics::SetDisplayScale(static_cast<float>(UiScreen::Main().Scale));
    if (!options.RetailFolder.empty())
        UiDocumentPickerViewController::SetAnswer(
            {DocumentPickerAnswer::Kind::PickFolder, fs::absolute(options.RetailFolder, error).string(), true});

    TypeRegistry types;
    AppDelegate* self = nullptr;
    AppDelegate::Options delegateOptions;
    delegateOptions.Types = &types;
    delegateOptions.SkipRetailSetup = !options.RetailSetup;
    delegateOptions.ExtraArguments = options.EngineArguments;
    delegateOptions.Launch = [&self](const std::vector<std::string>& arguments) {
        for (const std::string& argument : arguments) Console::WriteLine("launch argument: " + argument);
        // Runs inside the engine's loop, whose window pump drains the queue.
        MainQueue::Post([&self] {
            InstallQuitWatch(*self);
            QueueAfterDelay(0, [] { ReportRunning(100); });
        });
        const int32_t status = LaunchEngine(arguments);
        RemoveQuitWatch(*self);
        return status;
    };
    AppDelegate delegate(std::move(delegateOptions));
    self = &delegate;

    const std::optional<int32_t> seconds = options.RunSeconds ? options.RunSeconds : (display ? std::nullopt : std::optional<int32_t>(10));
    std::optional<RunTimer> timer;
    const bool timed = seconds && *seconds > 0;
    if (timed || options.WhenRunning)
        RunningHandler() = [&timer, timed, seconds = seconds.value_or(0), screenshot = options.Screenshot,
                            &whenRunning = options.WhenRunning] {
            if (timed) timer.emplace(seconds, screenshot);
            if (whenRunning) whenRunning();
        };

    UiApplication& application = UiApplication::Shared();
    application.RecordEvent("didFinishLaunching");
    delegate.DidFinishLaunching();
    application.RecordEvent("didBecomeActive");
    delegate.DidBecomeActive();

    // The device is held in landscape: the longer side is the width.
    CgRect screen = UiScreen::Main().Bounds;
    if (screen.Height > screen.Width) std::swap(screen.Width, screen.Height);
    delegate.Window()->LayoutPass(screen.Size());

    bool tapped = false;
    while (EngineExitStatus::IsRunning() && !delegate.EngineStatus() && !delegate.EngineFailed()) {
        MainQueue::DrainAll();
        const std::shared_ptr<RetailContentSetup>& setup = delegate.Setup();
        // The user's one tap on the choose-folder button when a folder was given.
        if (setup && !tapped && !options.RetailFolder.empty() && !setup->IsFinished() && !setup->IsPickerActive() && !setup->IsPreparing() &&
            delegate.Launch()->RootController->OverlayView() != nullptr && MainQueue::PendingCount() == 0) {
            tapped = true;
            setup->OnChooseFolder();
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (delegate.EngineStatus()) Console::WriteLine(fmt::format("engine stopped with status {}", *delegate.EngineStatus()));
    if (!terminated.exchange(true)) {
        application.RecordEvent("willTerminate");
        delegate.WillTerminate();
    }
    RunningHandler() = nullptr;
    timer.reset();
    // Released here, while the queues and logs it uses still exist.
    if (std::shared_ptr<Platforms::LanDiscoveryService> discovery = EngineHooks::DiscoveryService()) discovery->Dispose();
    EngineHooks::UseDiscoveryService(nullptr);
    if (delegate.EngineFailed()) return 2;
    return delegate.EngineStatus().value_or(0);
}

} // namespace Veltor::iOS
