/*
 * Carries the application from launch to a running engine and sorts the ways a start can fail.
 * DidFinishLaunching fills a shared LaunchContext, shows the window, installs the engine hooks and
 * leaves a pending action on the root controller. That action runs StartSetup, which leads to
 * StartEngine directly or once the retail set-up completes. Both steps reach the delegate through
 * the context's OwnerDelegate pointer, which the destructor clears, and StartEngine writes its
 * outcome back into the delegate's fields.
 */
#include "Veltor.iOS/Application/AppDelegate.h"

#include "Veltor.Game/Application/FrameLoop/FrameLoopEntry.h"
#include "Veltor.Game/Application/MissingPackageError.h"
#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/VocabularySeam.h"
#include "Veltor.Platforms.Default/Lan/LanDiscoveryService.h"
#include "Veltor.Platforms.Default/PlatformService.h"
#include "Veltor.iOS/Application/IosAppServices.h"
#include "Veltor.iOS/Application/IosRetailContentPicker.h"
#include "Veltor.iOS/Application/LanguageResolver.h"
#include "Veltor.iOS/Application/RetailContentSetup.h"
#include "Veltor.iOS/Application/SetupTextTables.h"
#include "Veltor.iOS/Application/ViewController.h"
#include "Veltor.iOS/Engine/AppLifecycle.h"
#include "Veltor.iOS/Engine/DeferredDnsSdBackend.h"
#include "Veltor.iOS/Engine/EngineHooks.h"
#include "Veltor.iOS/Engine/LaunchEnvironment.h"
#include "Veltor.iOS/Engine/ScreenMetrics.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/UIKit/AppBundle.h"
#include "Veltor.iOS/UIKit/AudioSession.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/UiApplication.h"
#include "Veltor.iOS/UIKit/UiDevice.h"
#include "Veltor.iOS/UIKit/UiScreen.h"
#include "Veltor.iOS/UIKit/UiWindow.h"
#include "Veltor.iOS/UIKit/UnhandledErrors.h"

#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Veltor::iOS {

namespace fs = std::filesystem;

namespace {

// A start that failed on the content's own data (a rules value, a map, the
// manifest) rather than on the program: the message, which names the place.
std::optional<std::string> ContentMistakeOf(std::exception_ptr error) {
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. The last catch takes
        // everything else, so no error leaves this function and an empty result means the content
        // is not to blame.
        std::rethrow_exception(error);
    } catch (const ContentError& mistake) {
        return LocatedContentError::Describe(mistake);
    } catch (const InvalidDataError& mistake) {
        return std::string(mistake.what());
    } catch (const MissingPackageError& mistake) {
        return std::string(mistake.what());
    } catch (...) {
        return std::nullopt;
    }
}

std::string ShortestNumber(float value) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign is a point on every phone, and it writes
    // the fewest digits that read back as the same float: 3.0f gives "3" and 2.625f gives "2.625".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("1");
}

// Whether the windows the platform object makes are the phone's; set once
// per launch from the delegate's options.
std::atomic<bool>& LaunchMobileBuild() {
    static std::atomic<bool> mobile{true};
    return mobile;
}

// The settings of the windows the platform object makes; the interface's
// responsive layout follows their mobile build.
Platforms::DeviceWindowSettings LaunchWindowSettings() {
    Platforms::DeviceWindowSettings settings;
    settings.MobileBuild = LaunchMobileBuild().load();
    return settings;
}

// What the launch asks of the engine for the built-in names.
std::unique_ptr<PlatformApi> MakePlatformObject(std::string_view name) {
    // The comparison is by text, since one side is a string_view. A name outside the list gives
    // null rather than an error.
    for (const char* known : AppDelegate::PlatformObjectNames)
        if (name == known) return std::make_unique<Platforms::PlatformService>(LaunchWindowSettings());
    return nullptr;
}

} // namespace

void ErrorReport::OnUnhandledError(std::exception_ptr error) const {
    AppLifecycle::ReportUnhandledError(error, supportFolder_);
}

AppDelegate::AppDelegate() : AppDelegate(Options{}) {}

AppDelegate::AppDelegate(Options options) : options_(std::move(options)) {
    // StartEngine calls Launch without checking it, and an empty std::function would throw there.
    if (!options_.Launch) options_.Launch = &LaunchEngine;
}

// The pending action and the set-up's callback share ownership of the context, so it can outlive
// the delegate.
AppDelegate::~AppDelegate() {
    // A launch action still queued must not reach a delegate that is gone.
    if (launch_) launch_->OwnerDelegate = nullptr;
    RemoveErrorReport();
}

bool AppDelegate::DidFinishLaunching() {
    // The context comes first because SettingsFile() and ReportFolder() read the support folder
    // from it; both are called further down, after that folder is set and created.
    launch_ = std::make_shared<LaunchContext>();
    launch_->OwnerDelegate = this;
    UiApplication::Shared().IdleTimerDisabled = true;
    PlatformPaths::SetPlatformOverride(PlatformKind::Mobile);

    const std::string documents = AppBundle::Main().DocumentsDirectory;
    if (documents.empty()) throw InvalidOperationError("The application has no documents folder.");
    launch_->SupportFolder = (fs::path(documents) / SupportFolderName).string();
    fs::create_directories(launch_->SupportFolder);

    // The language decides the texts, and the view controller takes the texts in its constructor,
    // so these steps keep this order.
    launch_->Language.emplace(LanguageResolver::Resolve(SettingsFile()));
    launch_->Texts = SetupTextTables::TextsFor(launch_->Language->Resolved);
    InstallErrorReport(ReportFolder());
    EngineHooks::SetDeviceIdiomTextHook([] { return UiDevice::Current().UserInterfaceIdiom; });
    // Only an empty registry is filled, so one that already has types, from an earlier launch for
    // example, is not registered twice.
    if (options_.Types != nullptr && options_.Types->Count() == 0) RegisterAllTypes(*options_.Types);
    // The storage library's value layer asks its file layer for names and
    // entry tables; the file layer answers from here on.
    Yarv2::VocabularySeam::InstallOnce();
    AudioSession::Shared().SetCategory(AudioSession::PlaybackCategory, AudioSession::MixWithOthers);
    AudioSession::Shared().SetActive(true);

    launch_->RootController = std::make_shared<ViewController>(launch_->Texts);
    auto window = std::make_shared<UiWindow>(UiScreen::Main().Bounds);
    window->SetRootViewController(launch_->RootController);
    SetWindow(window);
    window_->MakeKeyAndVisible();

    launch_->BundleResources = AppBundle::Main().ResourcePath;
    if (launch_->BundleResources.empty()) throw InvalidOperationError(BundleMissingMessage);

    AppLifecycle::UseSupportFolder(launch_->SupportFolder);
    AppLifecycle::UseReportFolder(ReportFolder());
    AppLifecycle::OnActivated();
    IosAppServices::StartDiagnostics(launch_->SupportFolder);

    // Discovery stays off until the player turns it on.
    EngineHooks::UseDiscoveryService(std::make_shared<Platforms::LanDiscoveryService>(
        std::make_shared<DeferredDnsSdBackend>(), Platforms::LanDiscoverySettings{}));

    TypeRegistry* types = options_.Types;
    // The lambda captures the registry pointer and not the delegate, so the registry has to live
    // as long as the hook is in use. Without a registry the hook stays as it was.
    if (types != nullptr) EngineHooks::SetTypeRegistryHook([types]() -> TypeRegistry& { return *types; });
    // Stored before the factory hook and the layout switch are set up, because both read it
    // through LaunchWindowSettings; window and interface then agree on the mobile build.
    LaunchMobileBuild() = options_.MobileBuild;
    EngineHooks::SetNamedObjectFactoryHook(&MakePlatformObject);
    Common::ResponsiveLayoutSwitch::Use(LaunchWindowSettings().MobileBuild);

    std::shared_ptr<LaunchContext> launch = launch_;
    // The action holds the context, not the delegate, and StartSetup returns at once if the
    // delegate is gone. It must be in place before the attempt on the next line, which has nothing
    // to run otherwise.
    launch_->RootController->PendingLaunch = [launch] { launch->StartSetup(); };
    launch_->RootController->TryRunPendingLaunch();
    return true;
}

std::string AppDelegate::SettingsFile() const {
    // A path from the options is returned as it stands, even before the launch. Otherwise a
    // support folder of /docs/Veltor gives /docs/Veltor/settings.yaml.
    if (!options_.SettingsFile.empty()) return options_.SettingsFile;
    return launch_ ? (fs::path(launch_->SupportFolder) / SettingsFileName).string() : std::string();
}

std::string AppDelegate::ReportFolder() const {
    if (!options_.ReportFolder.empty()) return options_.ReportFolder;
    return launch_ ? launch_->SupportFolder : std::string();
}

void AppDelegate::DidEnterBackground() {
    AppLifecycle::OnEnteringBackground();
    AppLifecycle::OnBackground();
}

void AppDelegate::DidBecomeActive() {
    AppLifecycle::OnActivated();
    AppLifecycle::OnResumed();
}

void AppDelegate::WillTerminate() {
    AppLifecycle::OnTerminating();
    IosAppServices::StopDiagnostics();
    // Removed last, so unhandled errors are still reported while the engine and the diagnostics
    // shut down.
    RemoveErrorReport();
}

void AppDelegate::InstallErrorReport(const std::string& supportFolder) {
    // A second call keeps the first handler together with its folder; to change the folder, remove
    // the handler first. The handler owns its ErrorReport and does not refer to the delegate.
    if (errorReportHandler_) return;
    auto report = std::make_shared<ErrorReport>(supportFolder);
    errorReportHandler_ =
        UnhandledErrors::Subscribe([report](std::exception_ptr error) { report->OnUnhandledError(error); });
}

void AppDelegate::RemoveErrorReport() {
    // Termination and the destructor both come through here, so the second call must find nothing
    // to do.
    if (!errorReportHandler_) return;
    UnhandledErrors::Unsubscribe(*errorReportHandler_);
    errorReportHandler_.reset();
}

void LaunchContext::StartSetup() {
    if (OwnerDelegate == nullptr) return;
    // Content that needs no retail files goes straight on.
    if (OwnerDelegate->options_.SkipRetailSetup) {
        StartEngine();
        return;
    }
    // The delegate holds the shared pointer to this very context; copying it lets the completion
    // callback keep the context alive until the set-up ends.
    std::shared_ptr<LaunchContext> self = OwnerDelegate->launch_;
    auto setup = std::make_shared<RetailContentSetup>(
        RootController, BundleResources, SupportFolder, [self] { self->StartEngine(); }, Texts);
    // Stored before Start, so Setup() already answers if the set-up completes within that call,
    // and the set-up outlives this function.
    OwnerDelegate->setup_ = setup;
    setup->Start();
}

void LaunchContext::StartEngine() {
    if (OwnerDelegate == nullptr) return;
    try {
        const CgRect& bounds = RootController->View()->Bounds();
        // The view's size is in points and is rounded to whole ones before ScreenMetrics turns it
        // into pixels and a scale.
        const int32_t w = ViewController::RoundPoints(bounds.Width);
        const int32_t h = ViewController::RoundPoints(bounds.Height);
        const ViewPixels pixels = ScreenMetrics::ForViewSize(w, h);

        std::vector<std::string> arguments;
        arguments.push_back("BundleDir=" + BundleResources);
        arguments.push_back("SupportDir=" + SupportFolder);
        arguments.push_back("SystemLanguage=" + Language->System);
        arguments.push_back("ExecutablePath=" + AppBundle::Main().ExecutablePath);
        arguments.push_back("Game.Platform=Default");
        arguments.push_back("Mod=sample");
        arguments.push_back("Graphics.Mode=0");
        arguments.push_back(fmt::format("DisplaySize={}x{}", pixels.Width, pixels.Height));
        arguments.push_back("DisplayScale=" + ShortestNumber(pixels.Scale));
        arguments.push_back("ContentRoot=" + BundleResources + "," + SupportFolder + "/mods");
        if (!OwnerDelegate->options_.SettingsFile.empty())
            arguments.push_back(std::string(UserSettings::PathLaunchKey) + "=" + OwnerDelegate->options_.SettingsFile);
        if (const char* value = std::getenv(AppDelegate::LaunchArgumentVariable)) {
            // A value that yields no argument is passed over without a message. An accepted one
            // goes after the built-in arguments and before the options' extra ones.
            if (std::optional<std::string> argument = LaunchArgumentFromEnvironment(value)) {
                arguments.push_back(*argument);
                Console::WriteLine(std::string("Launch argument from the environment: ") + value);
            }
        }
        // A variable that is set but empty counts as not set.
        if (const char* value = std::getenv(AppDelegate::ConnectVariable); value != nullptr && value[0] != '\0')
            arguments.push_back(std::string("Launch.Connect=") + value);
        for (const std::string& extra : OwnerDelegate->options_.ExtraArguments) arguments.push_back(extra);

        // The points are worked back from the pixels: 2556x1179 at scale 3 is logged as 852x393
        // points.
        Console::WriteDetail(
            fmt::format("Display {}x{} pixels, {}x{} points at scale {}", pixels.Width, pixels.Height,
                        static_cast<int32_t>(std::floor(static_cast<float>(pixels.Width) / pixels.Scale)),
                        static_cast<int32_t>(std::floor(static_cast<float>(pixels.Height) / pixels.Scale)),
                        ShortestNumber(pixels.Scale)));
        // Kept before the engine starts, so the list can still be read after a failed start.
        OwnerDelegate->launchArguments_ = arguments;
        // Clears the mark of an earlier run. The catch block asks Entered() whether this run
        // reached its frame loop, and a stale mark would turn a failed start into a failed run.
        FrameLoopEntry::Forget();
        OwnerDelegate->engineStatus_ = OwnerDelegate->options_.Launch(arguments);
    } catch (...) {
        // Asked before the kind of error is looked at, so a content error thrown once the frame
        // loop has run counts as a failed run and gets a crash report.
        if (FrameLoopEntry::Entered()) {
            // The engine ran: this error ended a run, not its start.
            const std::string message = ErrorMessage(std::current_exception());
            Console::WriteLine("The engine stopped on a fatal error: " + message);
            WriteLogLine("debug", "The engine stopped on a fatal error: " + message);
            const std::string report = AppLifecycle::ReportStartError(std::current_exception());
            if (!report.empty()) Console::WriteLine("Its crash report is " + report);
            OwnerDelegate->crashReport_ = report;
            OwnerDelegate->engineFailed_ = true;
            OwnerDelegate->failedWhileRunning_ = true;
            RootController->ShowRunError();
            return;
        }
        if (std::optional<std::string> mistake = ContentMistakeOf(std::current_exception())) {
            // The content's author can mend this: it goes into the log and on
            // the start screen, and leaves no crash report.
            AppLifecycle::LogStartError(std::current_exception());
            OwnerDelegate->contentMistake_ = *mistake;
            OwnerDelegate->engineFailed_ = true;
            RootController->ShowContentMistake(*mistake);
            return;
        }
        // What is left is a failed start that is not the content's fault: it is logged and
        // reported, while failedWhileRunning_ and contentMistake_ keep their values.
        Console::WriteLine("The engine could not start: " + ErrorMessage(std::current_exception()));
        AppLifecycle::LogStartError(std::current_exception());
        AppLifecycle::ReportStartError(std::current_exception());
        OwnerDelegate->engineFailed_ = true;
        RootController->ShowStartError();
    }
}

} // namespace Veltor::iOS
