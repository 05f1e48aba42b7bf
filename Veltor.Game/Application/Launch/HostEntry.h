#pragma once

// The host's two ways into the engine. Each takes the process-wide start-up
// guard, starts the engine, runs the frame loop, releases every engine
// object through the isolated teardown (also when something failed), frees
// the guard and raises the first error again, or returns the exit status.
// A second run may start in the same process once one has ended.
//
// The application core supplies the steps through EngineRunSteps.

#include <cstdint>
#include <exception>
#include <memory>

namespace Veltor {

class LaunchArguments;
class LaunchContext;

// The core's start-up, loop and teardown, as the host entry drives them.
class EngineRunSteps {
public:
    virtual ~EngineRunSteps() = default;
    // Start-up from raw arguments. Builds the run's context and publishes it
    // (HostEntry::PublishLaunchContext); it may stay published when start-up
    // fails.
    virtual void InitializeApplication(const LaunchArguments& arguments) = 0;
    // Start-up with a context the host entry has published already.
    virtual void InitializeApplicationEntry(const LaunchArguments& arguments,
                                            const std::shared_ptr<LaunchContext>& context) = 0;
    // Runs once between start-up and the loop.
    virtual void PrepareRun() = 0;
    virtual int32_t RunApplicationLoopOnly() = 0;
    // The isolated teardown: every step runs, the first error is returned.
    // The shutdown hook runs only when runShutdownHook is set.
    virtual std::exception_ptr ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context,
                                                    bool runShutdownHook) = 0;
};

class HostEntry {
public:
    static bool TryEnterStartupGuard();
    static void ExitStartupGuard();
    static bool StartupGuardHeld();

    // Compare-and-swap from none; false when another context is there.
    static bool PublishLaunchContext(const std::shared_ptr<LaunchContext>& context);
    // Clears the slot when it still holds this context.
    static void ClearPendingLaunchContext(const std::shared_ptr<LaunchContext>& context);
    static std::shared_ptr<LaunchContext> PendingLaunchContext();

    // Start-up that releases what it built when it fails; the start-up
    // error, not a release error, is raised.
    static std::shared_ptr<LaunchContext> InitializeApplicationChecked(EngineRunSteps& steps,
                                                                       const LaunchArguments& arguments);
    // InvalidOperationError while another run starts or runs.
    static int32_t RunWithArguments(EngineRunSteps& steps, const LaunchArguments& arguments);
    // ArgumentNullError for no context.
    static int32_t RunWithLaunchContext(EngineRunSteps& steps, std::shared_ptr<LaunchContext> context);
};

} // namespace Veltor
