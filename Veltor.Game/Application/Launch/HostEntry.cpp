/*
 * Drives one engine run at a time through two process-wide atomics, the start-up guard and the
 * slot of the pending launch context. A run takes the guard, gets its context into the slot, then
 * starts up, prepares and loops inside a FirstError guard. FinishRun() undoes this in reverse: it
 * releases the engine objects, empties the slot and frees the guard before it raises an error.
 */
#include "Veltor.Game/Application/Launch/HostEntry.h"

#include "Veltor.Game/Application/Launch/LaunchContext.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/FirstError.h"

#include <atomic>

namespace Veltor {

namespace {

constexpr const char* AlreadyRunning = "The engine is already starting or running.";

std::atomic<int32_t>& Guard() {
    static std::atomic<int32_t> guard{0};
    return guard;
}

std::atomic<std::shared_ptr<LaunchContext>>& Pending() {
    static std::atomic<std::shared_ptr<LaunchContext>> pending;
    return pending;
}

// Release, then the guard, then the first error; shared by both entry points.
int32_t FinishRun(EngineRunSteps& steps, FirstError& error, bool completed, int32_t status) {
    // An empty slot means there is nothing left to release: start-up published no context, or
    // InitializeApplicationChecked() has already released it after a failure.
    if (std::shared_ptr<LaunchContext> context = HostEntry::PendingLaunchContext()) {
        error.Guard([&] { error.Record(steps.ReleaseEngineObjects(context, completed)); });
        HostEntry::ClearPendingLaunchContext(context);
    }
    // Comes after the slot is emptied and before the rethrow. A context still in the slot would
    // make the next run's entry fail, and a throw before this line would leave the guard taken.
    HostEntry::ExitStartupGuard();
    error.Rethrow();
    return status;
}

} // namespace

bool HostEntry::TryEnterStartupGuard() {
    int32_t expected = 0;
    if (!Guard().compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) return false;
    // Publishing does not itself require the guard, so the slot may be occupied although the guard
    // was free. The entry is then refused and the guard handed back.
    if (Pending().load(std::memory_order_acquire)) {
        Guard().store(0, std::memory_order_release);
        return false;
    }
    return true;
}

void HostEntry::ExitStartupGuard() { Guard().store(0, std::memory_order_release); }

bool HostEntry::StartupGuardHeld() { return Guard().load(std::memory_order_acquire) != 0; }

bool HostEntry::PublishLaunchContext(const std::shared_ptr<LaunchContext>& context) {
    // The null expected value lets the swap succeed on an empty slot only; publishing the same
    // context twice fails as well.
    std::shared_ptr<LaunchContext> expected;
    return Pending().compare_exchange_strong(expected, context, std::memory_order_acq_rel);
}

void HostEntry::ClearPendingLaunchContext(const std::shared_ptr<LaunchContext>& context) {
    // A copy, since a failed swap overwrites the expected value. If the slot holds another context
    // by now, that one stays.
    std::shared_ptr<LaunchContext> expected = context;
    Pending().compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

std::shared_ptr<LaunchContext> HostEntry::PendingLaunchContext() { return Pending().load(std::memory_order_acquire); }

std::shared_ptr<LaunchContext> HostEntry::InitializeApplicationChecked(EngineRunSteps& steps,
                                                                       const LaunchArguments& arguments) {
    FirstError error;
    error.Guard([&] { steps.InitializeApplication(arguments); });
    // Read even after an error, because start-up may have published its context before it failed.
    std::shared_ptr<LaunchContext> context = PendingLaunchContext();
    if (error.Any() && context) {
        error.Guard([&] { error.Record(steps.ReleaseEngineObjects(context, false)); });
        ClearPendingLaunchContext(context);
    }
    // Without an error the context stays published for FinishRun(). It can still be null here,
    // which the caller has to check.
    error.Rethrow();
    return context;
}

int32_t HostEntry::RunWithArguments(EngineRunSteps& steps, const LaunchArguments& arguments) {
    if (!TryEnterStartupGuard()) throw InvalidOperationError(AlreadyRunning);
    FirstError error;
    bool completed = false;
    int32_t status = 0;
    error.Guard([&] {
        std::shared_ptr<LaunchContext> context = InitializeApplicationChecked(steps, arguments);
        if (!context) throw InvalidOperationError("Start-up left no launch context.");
        // Raw arguments launch over the default storage only.
        if (!context->Key().IsDefault())
            throw InvalidOperationError("A run from arguments must use the default storage key.");
        steps.PrepareRun();
        status = steps.RunApplicationLoopOnly();
        // Reached only when the loop has returned normally; after any exception the release runs
        // without the shutdown hook.
        completed = true;
    });
    return FinishRun(steps, error, completed, status);
}

int32_t HostEntry::RunWithLaunchContext(EngineRunSteps& steps, std::shared_ptr<LaunchContext> context) {
    if (!context) throw ArgumentNullError("context");
    // A refusal here leaves the caller's context unreleased, whereas one at the publishing step
    // below releases it.
    if (!TryEnterStartupGuard()) throw InvalidOperationError(AlreadyRunning);
    if (!PublishLaunchContext(context)) {
        // Never leave the guard taken: no run could start again.
        ExitStartupGuard();
        context->Release();
        throw InvalidOperationError(AlreadyRunning);
    }
    FirstError error;
    bool completed = false;
    int32_t status = 0;
    error.Guard([&] {
        // Called without the checked variant: the context is already in the slot, so after a
        // failure FinishRun() finds and releases it.
        steps.InitializeApplicationEntry(context->Options().ToArguments(), context);
        steps.PrepareRun();
        status = steps.RunApplicationLoopOnly();
        completed = true;
    });
    return FinishRun(steps, error, completed, status);
}

} // namespace Veltor
