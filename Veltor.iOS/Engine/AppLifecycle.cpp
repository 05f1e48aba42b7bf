/*
 * Holds one process-wide record of the application's state and folders, and turns events into log
 * lines and errors into report files. A mutex guards the folders; the state is atomic, so the
 * event handlers and State() need no lock for it. Start errors go to ReportFolder(), which falls
 * back to the support folder, while unhandled errors go to a folder the caller passes.
 */
#include "Veltor.iOS/Engine/AppLifecycle.h"

#include "Veltor.Game/Application/Diagnostics/CrashReport.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <atomic>
#include <mutex>

namespace Veltor::iOS {

namespace {

constexpr std::string_view Channel = "debug";

struct LifecycleState {
    std::mutex lock;
    std::string supportFolder;
    std::string reportFolder;
    std::atomic<AppState> state{AppState::NotStarted};
};

LifecycleState& Lifecycle() {
    static LifecycleState state;
    return state;
}

// Rethrowing is the way to reach the type behind an exception_ptr. The null test must come first,
// because rethrowing a null pointer is undefined.
std::string Describe(std::exception_ptr error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorKindName(e) + ": " + e.what();
    } catch (...) {
        return "an error of an unknown kind";
    }
}

} // namespace

void AppLifecycle::UseSupportFolder(const std::string& folder) {
    std::lock_guard lock(Lifecycle().lock);
    Lifecycle().supportFolder = folder;
}

const std::string AppLifecycle::SupportFolder() {
    std::lock_guard lock(Lifecycle().lock);
    return Lifecycle().supportFolder;
}

void AppLifecycle::UseReportFolder(const std::string& folder) {
    std::lock_guard lock(Lifecycle().lock);
    Lifecycle().reportFolder = folder;
}

std::string AppLifecycle::ReportFolder() {
    std::lock_guard lock(Lifecycle().lock);
    // Both folders are read under the one lock; calling SupportFolder() here would lock the same
    // non-recursive mutex twice.
    return Lifecycle().reportFolder.empty() ? Lifecycle().supportFolder : Lifecycle().reportFolder;
}

void AppLifecycle::OnActivated() {
    Lifecycle().state = AppState::Active;
    WriteLogLine(Channel, "The application is active.");
}

// Only logs; the state becomes Active in OnActivated.
void AppLifecycle::OnResumed() { WriteLogLine(Channel, "The application resumed."); }

void AppLifecycle::OnEnteringBackground() { WriteLogLine(Channel, "The application is entering the background."); }

void AppLifecycle::OnBackground() {
    Lifecycle().state = AppState::Background;
    WriteLogLine(Channel, "The application is in the background.");
}

void AppLifecycle::OnTerminating() {
    Lifecycle().state = AppState::Terminating;
    WriteLogLine(Channel, "The application is terminating.");
    // A run that has already ended keeps its own exit status.
    if (EngineExitStatus::IsRunning()) EngineExitStatus::Set(0);
}

void AppLifecycle::LogStartError(std::exception_ptr error) {
    WriteLogLine(Channel, "The engine could not start: " + Describe(error));
}

std::string AppLifecycle::ReportStartError(std::exception_ptr error) {
    // ReportFolder() returns a copy, so the lock is free again while the report is written.
    return CrashReport::Write(error, ReportFolder());
}

std::string AppLifecycle::ReportUnhandledError(std::exception_ptr error, const std::string& supportFolder) {
    return CrashReport::Write(error, supportFolder);
}

AppState AppLifecycle::State() { return Lifecycle().state.load(); }

void AppLifecycle::ResetForTesting() {
    std::lock_guard lock(Lifecycle().lock);
    Lifecycle().supportFolder.clear();
    Lifecycle().reportFolder.clear();
    Lifecycle().state = AppState::NotStarted;
}

} // namespace Veltor::iOS
