/*
 * Exercises a version check that fetches a small text over HTTP, and the queue that carries worker
 * results to the game thread. The fixture's loopback server replies with the body and code last
 * stored through Answer, and SixTextDefaults turns that reply into a revision number. A result
 * becomes visible only once RunDueDelayedActions has run, so the tests look both before and after
 * that call. The delayed action queue is shared, so it is replaced around each test to keep
 * leftovers of one from running in another.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"
#include "Veltor.Mods.Common/Data/UiCallbackQueue.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Common {
namespace VersionCheckTests {

using ::Veltor::Testing::LoopbackHttpServer;

// Drains the game-thread queue until the test holds or five seconds pass.
template <class Test>
bool DrainUntil(Test done) {
    // 500 rounds of 10 ms make the five seconds; time spent in the actions themselves comes on
    // top.
    for (int i = 0; i < 500; ++i) {
        // Run the actions before asking, so that the condition sees what this round has just
        // applied.
        RunDueDelayedActions();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaceSharedDelayedActionQueue();
        // The handler reads body and status anew for each request, so Answer can change the reply
        // while the server keeps running.
        http.Server().Get("/version", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard guard(lock);
            response.status = status;
            response.set_content(body, "text/plain");
        });
        http.Start();
        service->Website = http.Address("/version");
    }
    void TearDown() override { ReplaceSharedDelayedActionQueue(); }

    void Answer(std::string text, int code) {
        std::lock_guard guard(lock);
        body = std::move(text);
        status = code;
    }
    // Returns the revision before any queued action has run, so callers must drain the queue to
    // see the outcome of this check.
    int32_t Check() {
        SixTextDefaults::RunCheck(service, CurlHttpClient::Factory(), service->Website);
        return service->Revision();
    }

    // Guards body and status, which the test writes while the server's handler may read them.
    // These members stand before http, so they are destroyed after it.
    std::mutex lock;
    std::string body;
    int status = 200;
    LoopbackHttpServer http;
    std::shared_ptr<SixTextDefaults> service = std::make_shared<SixTextDefaults>();
};

// The cases share one service, so each starts from the status the previous one left. With
// "unsupported", for example, the revision is still that of AnswerOne after Check and becomes that
// of AnswerTwo after the drain.
TEST_F(VersionCheckTest, OnlyTheExactBodyChoosesAnAnswerAndTheStatusWaitsForTheLogicStep) {
    struct Case {
        std::string body;
        int code;
        VersionCheckStatus expected;
    };
    // Case, a leading space and a trailing newline each spoil the match; such a body counts as a
    // plain Answered.
    const std::vector<Case> cases = {
        {"", 200, VersionCheckStatus::Answered},
        {"something else", 200, VersionCheckStatus::Answered},
        {"UPDATE-AVAILABLE", 200, VersionCheckStatus::Answered},
        {" update-available", 200, VersionCheckStatus::Answered},
        {"update-available\n", 200, VersionCheckStatus::Answered},
        {"update-available", 200, VersionCheckStatus::AnswerOne},
        {"unsupported", 503, VersionCheckStatus::AnswerTwo}, // the response status is not looked at
        {"withdrawn", 200, VersionCheckStatus::AnswerThree},
        {"withdrawn", 200, VersionCheckStatus::AnswerThree}, // the same value again
    };
    for (const Case& c : cases) {
        Answer(c.body, c.code);
        const int32_t before = service->Revision();
        EXPECT_EQ(Check(), before) << "not before the next logic step: '" << c.body << "'";
        RunDueDelayedActions();
        EXPECT_EQ(service->Revision(), static_cast<int32_t>(c.expected)) << "'" << c.body << "'";
    }
}

TEST_F(VersionCheckTest, AFailedCheckLeavesTheStatusAsItWas) {
    service->Website = ::Veltor::Testing::UnusedLoopbackAddress("/version");
    Check();
    RunDueDelayedActions();
    EXPECT_EQ(service->Revision(), static_cast<int32_t>(VersionCheckStatus::NotChecked));

    service->Website = http.Address("/version");
    // Start from a status that neither a plain answer nor a reset would give, so that a wrongly
    // accepted body would show as a change.
    service->SetRevision(static_cast<int32_t>(VersionCheckStatus::AnswerTwo));
    // One byte over the limit is the smallest body that has to be rejected.
    Answer(std::string(SixTextDefaults::MaxAnswerBytes + 1, 'x'), 200);
    Check();
    RunDueDelayedActions();
    EXPECT_EQ(service->Revision(), static_cast<int32_t>(VersionCheckStatus::AnswerTwo)) << "an oversized answer";

    // A service gone before the logic step is left alone.
    Answer("withdrawn", 200);
    SixTextDefaults::RunCheck(service, CurlHttpClient::Factory(), service->Website);
    // Drops the fixture's own reference while the result is still queued. The drain below has no
    // expectation after it; it just has to get through without the service.
    service.reset();
    RunDueDelayedActions();
}

// The disabled start comes first, so the single request counted at the end also shows that it sent
// nothing.
TEST_F(VersionCheckTest, TheCheckIsOffUnlessEnabledAndSendsItsFourParametersInOrder) {
    // The space in "e 1" has to be escaped as %20, and the address ends with an ampersand after
    // the last parameter.
    EXPECT_EQ(SixTextDefaults::CheckAddress("https://h/v", "e 1", "pkg", "2.5"),
              "https://h/v?check=1&engine=e%201&content=pkg&version=2.5&");
    EXPECT_EQ(SixTextDefaults().Website.rfind("https://127.0.0.1", 0), 0u) << "ours, over https, by default";

    ContentManifest manifest(
        "pkg",
        ::Veltor::Testing::Package(
            "pkg",
            {{"manifest.yaml", "Packages: Default\nContextObject: Rules\nMetadata:\n\tTitle: T\n\tVersion: 2.5\n"}}),
        "manifest.yaml");
    Answer("update-available", 200);
    WebTaskRunner runner(1);
    SixTextDefaults::StartCheck(service, false, runner, CurlHttpClient::Factory(), "e 1", manifest);
    // One worker: once a later job has run, the check would have too.
    runner.Start([] {})->Wait();
    EXPECT_TRUE(http.Requests().empty());

    SixTextDefaults::StartCheck(service, true, runner, CurlHttpClient::Factory(), "e 1", manifest);
    // The request runs on the worker while its result is applied on this thread, so keep draining
    // until the revision is no longer zero.
    ASSERT_TRUE(DrainUntil([&] { return service->Revision() != 0; }));
    EXPECT_EQ(service->Revision(), static_cast<int32_t>(VersionCheckStatus::AnswerOne));
    ASSERT_EQ(http.Requests().size(), 1u);
    const std::string request = http.Requests()[0];
    // The recorded request holds the decoded values, hence "e 1" here and not "e%201".
    for (const char* part : {"check=1", "engine=e 1", "content=pkg", "version=2.5"})
        EXPECT_NE(request.find(part), std::string::npos) << request;
}

TEST(QueueUiCallbackTest, TheAnswerReachesTheCallbackAtTheLogicStepAndAnErrorNeverDoes) {
    ReplaceSharedDelayedActionQueue();
    WebTaskRunner runner(1);
    std::vector<std::string> received;
    // The first function runs on the worker and the second during the drain on this thread, so
    // received needs no lock.
    QueueUiCallback(
        runner, [] { return std::string("Alex"); }, [&](const std::string& text) { received.push_back(text); });
    // With a single worker, this empty job finishes after the one before it, so the text is ready
    // but not yet delivered.
    runner.Start([] {})->Wait();
    EXPECT_TRUE(received.empty()) << "only on the game thread";
    RunDueDelayedActions();
    EXPECT_EQ(received, std::vector<std::string>{"Alex"});

    QueueUiCallback(
        runner, []() -> std::string { throw IoError("no answer"); },
        [&](const std::string& text) { received.push_back(text); });
    // A null callback is accepted and the result dropped, whereas a null producer is refused at
    // the call itself, as checked below.
    QueueUiCallback(
        runner, [] { return std::string("unheard"); }, nullptr);
    runner.Start([] {})->Wait();
    RunDueDelayedActions();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_THROW(QueueUiCallback(runner, nullptr, nullptr), ArgumentNullError);
    ReplaceSharedDelayedActionQueue();
}

} // namespace VersionCheckTests
} // namespace Veltor::Common
