#pragma once

// What the engine does when the application's state changes. The
// application forwards its events here; the engine keeps the state, logs
// it, ends the frame loop on termination and writes start and unhandled
// errors as reports into the report folder (the support folder unless the
// application chose another).

#include <cstdint>
#include <exception>
#include <string>

namespace Veltor::iOS {

enum class AppState : int32_t { NotStarted, Active, Background, Terminating };

class AppLifecycle {
public:
    static void UseSupportFolder(const std::string& folder);
    static const std::string SupportFolder();
    // Where start errors are reported; empty: the support folder.
    static void UseReportFolder(const std::string& folder);
    static std::string ReportFolder();
    static void OnActivated();
    static void OnResumed();
    static void OnEnteringBackground();
    static void OnBackground();
    // Asks a running frame loop to end with status 0.
    static void OnTerminating();
    static void LogStartError(std::exception_ptr error);
    // The report file written, or empty.
    static std::string ReportStartError(std::exception_ptr error);
    static std::string ReportUnhandledError(std::exception_ptr error, const std::string& supportFolder);

    static AppState State();
    static void ResetForTesting();
};

} // namespace Veltor::iOS
