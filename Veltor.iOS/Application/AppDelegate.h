#pragma once

// The application delegate: prepares the folders, texts and engine hooks,
// puts the root view controller on screen and arms the launch, which
// starts the retail-content set-up at the first landscape layout and the
// engine when the set-up completes. Forwards the application's background,
// activation and termination events to the engine. Main thread only.

#include "Veltor.Game/Support/Event.h"
#include "Veltor.iOS/Application/LanguageChoice.h"
#include "Veltor.iOS/Application/SetupTexts.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class TypeRegistry;
}

namespace Veltor::iOS {

class AppDelegate;
class RetailContentSetup;
class UiWindow;
class ViewController;

// What the launch shares with its two launch actions.
class LaunchContext {
public:
    std::shared_ptr<ViewController> RootController;
    std::string BundleResources;
    std::string SupportFolder;
    std::optional<LanguageChoice> Language;
    AppDelegate* OwnerDelegate = nullptr;
    std::shared_ptr<const SetupTexts> Texts;

    void StartSetup();
    void StartEngine();
};

// Forwards unhandled errors to the engine with the support folder.
class ErrorReport {
public:
    explicit ErrorReport(std::string supportFolder) : supportFolder_(std::move(supportFolder)) {}
    void OnUnhandledError(std::exception_ptr error) const;

private:
    std::string supportFolder_;
};

class AppDelegate {
public:
    static constexpr const char* SupportFolderName = "Veltor";
    static constexpr const char* SettingsFileName = "settings.yaml";
    static constexpr const char* LaunchArgumentVariable = "VELTOR_LAUNCH_ARGUMENT";
    static constexpr const char* ConnectVariable = "VELTOR_CONNECT";
    static constexpr const char* BundleMissingMessage = "The application bundle has no resource folder.";
    // Platform objects by the names the engine asks for.
    static constexpr std::array<const char*, 3> PlatformObjectNames = {"Default", "PlatformService", "Sdl"};

    // How the engine is started (LaunchEngine unless replaced) and what the
    // shell appends to the launch list; for the shell and tests.
    struct Options {
        std::function<int32_t(const std::vector<std::string>&)> Launch;
        std::vector<std::string> ExtraArguments;
        // Skips the retail set-up: the set-up step starts the engine at once.
        bool SkipRetailSetup = false;
        // The registry of creatable types; the delegate fills it.
        TypeRegistry* Types = nullptr;
        // The settings file; empty: the one in the support folder. Another
        // one is handed to the engine as SettingsFile=.
        std::string SettingsFile;
        // Where crash reports go; empty: the support folder.
        std::string ReportFolder;
        // The phone's window and responsive layout, as the shipped game
        // runs; off, the window is a desktop one (its size as the settings
        // ask, closing it ends the game) and the interface uses its full
        // layout.
        bool MobileBuild = true;
    };
    AppDelegate();
    explicit AppDelegate(Options options);
    ~AppDelegate();

    bool DidFinishLaunching();
    void DidEnterBackground();
    void DidBecomeActive();
    void WillTerminate();

    const std::shared_ptr<UiWindow>& Window() const noexcept { return window_; }
    void SetWindow(std::shared_ptr<UiWindow> window) { window_ = std::move(window); }
    const std::shared_ptr<RetailContentSetup>& Setup() const noexcept { return setup_; }
    const std::shared_ptr<LaunchContext>& Launch() const noexcept { return launch_; }
    // The engine's exit status once it ran, or none.
    const std::optional<int32_t>& EngineStatus() const noexcept { return engineStatus_; }
    bool EngineFailed() const noexcept { return engineFailed_; }
    // The engine failed after it had started (its frame loop ran), and the
    // crash report that was written of it (empty when none could be).
    bool FailedWhileRunning() const noexcept { return failedWhileRunning_; }
    const std::string& CrashReport() const noexcept { return crashReport_; }
    // The content mistake that kept the engine from starting (a ContentError:
    // a mistake of the content, not a crash), or none.
    const std::optional<std::string>& ContentMistake() const noexcept { return contentMistake_; }
    // The launch list last handed to the engine.
    const std::vector<std::string>& LaunchArgumentsUsed() const noexcept { return launchArguments_; }

    // The settings file and the crash reports' folder of this launch (the
    // options', else the support folder's); empty before the launch.
    std::string SettingsFile() const;
    std::string ReportFolder() const;

    void InstallErrorReport(const std::string& supportFolder);
    void RemoveErrorReport();
    bool HasErrorReport() const noexcept { return errorReportHandler_.has_value(); }

private:
    friend class LaunchContext;

    Options options_;
    std::shared_ptr<UiWindow> window_;
    std::shared_ptr<RetailContentSetup> setup_;
    std::optional<EventHandlerId> errorReportHandler_;
    std::shared_ptr<LaunchContext> launch_;
    std::optional<int32_t> engineStatus_;
    bool engineFailed_ = false;
    bool failedWhileRunning_ = false;
    std::string crashReport_;
    std::optional<std::string> contentMistake_;
    std::vector<std::string> launchArguments_;
};

} // namespace Veltor::iOS
