/*
 * Runs HostEntry against fake engine steps that write down each call, and checks the order of the
 * steps, the error that reaches the caller and what is left behind. A run enters the start-up
 * guard, starts the application, prepares, loops and releases, and a failure on the way still
 * leads to the release. The guard and the pending launch context are static state of HostEntry
 * that outlives a test, so the fixture clears both after each one.
 */
#include "Veltor.Game/Application/Launch/HostEntry.h"
#include "Veltor.Game/Application/Launch/LaunchContext.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace HostEntryTests {

// With withKey the context uses the default storage key, which a run accepts; without it, the
// context gets a key of its own, which makes RunWithArguments refuse it.
std::shared_ptr<LaunchContext> MakeContext(bool withKey) {
    return std::make_shared<LaunchContext>("sample", "/packages/sample", LaunchOptions("/engine", "/data", {}, {}, {}),
                                           withKey ? StorageKey::Default()
                                                   : StorageKey("sample", std::string(64, 'a')));
}

// Records the steps; start-up publishes a context and may fail after
// building the renderer, the sound player and the handle.
class FakeSteps final : public EngineRunSteps {
public:
    // The context is published before the failure is thrown, so a failed start-up leaves the run
    // with both a context and built objects to release.
    void InitializeApplication(const LaunchArguments&) override {
        calls.push_back("init");
        HostEntry::PublishLaunchContext(MakeContext(keyed));
        built = 3; // renderer, sound player, service handle
        if (failStartup) throw ContentError("start-up failed");
    }
    // Here the context comes from the caller, so this step does not publish one. Recording its
    // package id shows that the right context arrived.
    void InitializeApplicationEntry(const LaunchArguments&, const std::shared_ptr<LaunchContext>& context) override {
        calls.push_back("entry:" + context->PackageId());
        built = 3;
        if (failStartup) throw ContentError("start-up failed");
    }
    void PrepareRun() override { calls.push_back("prepare"); }
    int32_t RunApplicationLoopOnly() override {
        calls.push_back("loop");
        if (failLoop) throw InvalidCastError("loop failed");
        return 7;
    }
    // The release error is returned, not thrown, so the caller can choose between it and an
    // earlier error. The objects and the context are let go before the failure is reported, so
    // even a failing release leaves nothing built.
    std::exception_ptr ReleaseEngineObjects(const std::shared_ptr<LaunchContext>& context, bool hook) override {
        calls.push_back(hook ? "release+hook" : "release");
        built = 0;
        context->Release();
        if (failRelease) return std::make_exception_ptr(IoError("release failed"));
        return nullptr;
    }
    std::vector<std::string> calls;
    int built = 0;
    bool keyed = true;
    bool failStartup = false;
    bool failLoop = false;
    bool failRelease = false;
};

class HostEntryTest : public ::testing::Test {
protected:
    // Some tests end with the guard held or a context pending, and either would make the next
    // test's run fail. The clearing call takes the context it should remove, so the current one is
    // read first.
    void TearDown() override {
        HostEntry::ClearPendingLaunchContext(HostEntry::PendingLaunchContext());
        HostEntry::ExitStartupGuard();
    }
    FakeSteps steps;
    LaunchArguments arguments;
};

TEST_F(HostEntryTest, ACompletedRunReleasesWithTheHookAndASecondRunStarts) {
    EXPECT_EQ(HostEntry::RunWithArguments(steps, arguments), 7);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"init", "prepare", "loop", "release+hook"}));
    EXPECT_FALSE(HostEntry::StartupGuardHeld());
    EXPECT_FALSE(HostEntry::PendingLaunchContext());
    // The second run succeeds only if the first gave back both the guard and the pending context.
    EXPECT_EQ(HostEntry::RunWithArguments(steps, arguments), 7);
}

TEST_F(HostEntryTest, RefusedAtOnceWhileTheGuardIsHeld) {
    ASSERT_TRUE(HostEntry::TryEnterStartupGuard());
    EXPECT_THROW(HostEntry::RunWithArguments(steps, arguments), InvalidOperationError);
    EXPECT_THROW(HostEntry::RunWithLaunchContext(steps, MakeContext(true)), InvalidOperationError);
    // No recorded call means that the refusal came before start-up, for both entry points.
    EXPECT_TRUE(steps.calls.empty());
}

// Start-up and release both fail here. The caller must get the ContentError of start-up, not the
// IoError of the release, and the release runs without the hook because no loop was completed.
TEST_F(HostEntryTest, AFailingStartUpReleasesWhatItBuiltAndRaisesItsOwnError) {
    steps.failStartup = true;
    steps.failRelease = true;
    EXPECT_THROW(HostEntry::RunWithArguments(steps, arguments), ContentError);
    EXPECT_EQ(steps.built, 0);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"init", "release"}));
    EXPECT_FALSE(HostEntry::StartupGuardHeld());
    EXPECT_FALSE(HostEntry::PendingLaunchContext());
}

// The storage check can run only once start-up has published the context, so "init" is recorded
// but "prepare" is not.
TEST_F(HostEntryTest, AContextOffTheDefaultStorageIsRefusedAfterStartUpAndReleased) {
    steps.keyed = false;
    EXPECT_THROW(HostEntry::RunWithArguments(steps, arguments), InvalidOperationError);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"init", "release"}));
    EXPECT_FALSE(HostEntry::StartupGuardHeld());
}

TEST_F(HostEntryTest, ALoopErrorWinsOverAReleaseError) {
    steps.failLoop = true;
    steps.failRelease = true;
    EXPECT_THROW(HostEntry::RunWithArguments(steps, arguments), InvalidCastError);
    // With the loop working again, the release error has nothing to yield to and reaches the
    // caller. This run also shows that the failed one before it gave back the guard.
    steps.failLoop = false;
    EXPECT_THROW(HostEntry::RunWithArguments(steps, arguments), IoError); // the run's only error
    EXPECT_FALSE(HostEntry::StartupGuardHeld());
}

TEST_F(HostEntryTest, RunWithLaunchContextPublishesAndReleasesTheContext) {
    EXPECT_THROW(HostEntry::RunWithLaunchContext(steps, nullptr), ArgumentNullError);
    // The test keeps its own shared pointer so that it can ask the context after the run whether
    // it was released.
    const std::shared_ptr<LaunchContext> context = MakeContext(true);
    EXPECT_EQ(HostEntry::RunWithLaunchContext(steps, context), 7);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"entry:sample", "prepare", "loop", "release+hook"}));
    EXPECT_TRUE(context->Released());
    EXPECT_FALSE(HostEntry::PendingLaunchContext());
}

TEST_F(HostEntryTest, APendingContextKeepsTheGuardShut) {
    // Publishing does not need the guard, but a pending context blocks both the guard and a second
    // publication. The refused attempt must not leave the guard half taken.
    ASSERT_TRUE(HostEntry::PublishLaunchContext(MakeContext(true)));
    EXPECT_FALSE(HostEntry::TryEnterStartupGuard());
    EXPECT_FALSE(HostEntry::StartupGuardHeld());
    EXPECT_FALSE(HostEntry::PublishLaunchContext(MakeContext(true)));
}

} // namespace HostEntryTests
} // namespace Veltor
