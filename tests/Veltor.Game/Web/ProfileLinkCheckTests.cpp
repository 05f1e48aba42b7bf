#include "Veltor.Game/Web/ProfileLinkCheck.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/CapturedLog.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebServiceSettings.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Veltor {
namespace ProfileLinkCheckTests {

using Testing::CapturedLog;
using Testing::LoopbackHttpServer;

class FakeKey final : public ProfileKeyLink {
public:
    std::string Fingerprint() const override { return "00ff"; }
    void SetProfile(std::shared_ptr<const ProfileRecord> profile) override { Profile = std::move(profile); }
    void SetLinkState(ProfileLinkState state) override { State = state; }
    void DiscardKey() override {
        Discarded = true;
        State = ProfileLinkState::NoKey;
    }

    std::shared_ptr<const ProfileRecord> Profile;
    std::atomic<ProfileLinkState> State = ProfileLinkState::KeyUnknown;
    bool Discarded = false;
};

struct LinkCase {
    const char* Answer;
    ProfileLinkState Expected;
    bool ProfileSet;
    bool Discarded;
};

TEST(ProfileLinkCheckTest, RecordsTheServicesAnswerInTheLinkState) {
    const LinkCase cases[] = {
        {"Profile:\n\tProfileName: Ann\n\tProfileID: 7\n", ProfileLinkState::Confirmed, true, false},
        {"Unknown:\n\tProfileName: Ann\n", ProfileLinkState::KeyUnknown, false, false},
        // The key is compared exactly.
        {"profile:\n\tProfileName: Ann\n", ProfileLinkState::KeyUnknown, false, false},
        {"# nothing but a comment\n\n", ProfileLinkState::CheckFailed, false, false},
        {"Profile:\n\tKeyWithdrawn: true\n", ProfileLinkState::NoKey, true, true},
        {"Profile:\n\tProfileID: not a number\n", ProfileLinkState::CheckFailed, false, false},
    };
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.Answer);
        CapturedLog log;
        LoopbackHttpServer server;
        server.Server().Get("/profile/00ff", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(test.Answer, "text/plain");
        });
        server.Start();
        FakeKey key;
        auto earlier = std::make_shared<const ProfileRecord>();
        key.Profile = earlier;
        int completed = 0;
        RunProfileLinkCheck(CurlHttpClient::Factory(), key, server.Address("/profile/"), 4096, [&] { ++completed; });
        EXPECT_EQ(key.State, test.Expected);
        EXPECT_EQ(key.Profile != earlier, test.ProfileSet);
        EXPECT_EQ(key.Discarded, test.Discarded);
        EXPECT_EQ(completed, 1);
        if (test.Expected == ProfileLinkState::Confirmed) {
            EXPECT_EQ(key.Profile->ProfileName, "Ann");
        }
        if (test.Expected == ProfileLinkState::CheckFailed) {
            ASSERT_EQ(log.Lines().size(), 2u);
            EXPECT_EQ(log.Lines()[0], "web: The profile check failed:");
        }
    }
}

TEST(ProfileLinkCheckTest, AnUnreachableServiceOrAnOversizedAnswerIsACheckFailure) {
    CapturedLog log;
    LoopbackHttpServer server;
    server.Server().Get("/profile/00ff", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Profile:\n\tProfileName: " + std::string(5000, 'x') + "\n", "text/plain");
    });
    server.Start();
    for (const std::string& address : {Testing::UnusedLoopbackAddress("/profile/"), server.Address("/profile/")}) {
        FakeKey key;
        bool completed = false;
        RunProfileLinkCheck(CurlHttpClient::Factory(), key, address, 4096, [&] { completed = true; });
        EXPECT_EQ(key.State, ProfileLinkState::CheckFailed);
        EXPECT_EQ(key.Profile, nullptr);
        EXPECT_TRUE(completed);
    }
}

TEST(ProfileLinkCheckTest, StartingPublishesCheckingAndRunsOnAWorker) {
    CapturedLog log;
    LoopbackHttpServer server;
    server.Server().Get("/profile/00ff", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Profile:\n\tProfileName: Ann\n", "text/plain");
    });
    server.Start();
    WebTaskRunner runner(1);
    auto key = std::make_shared<FakeKey>();
    WebServiceSettings settings;
    settings.ProfileServiceAddress = server.Address("/profile/");
    std::atomic<ProfileLinkState> seenAtStart{ProfileLinkState::NoKey};
    std::atomic<ProfileLinkState> seenAtCompletion{ProfileLinkState::NoKey};
    HttpClientFactory clients = [&] {
        seenAtStart = key->State.load();
        return std::make_unique<CurlHttpClient>();
    };
    std::shared_ptr<CompletionTask> task =
        StartProfileLinkCheck(runner, clients, key, settings, [&] { seenAtCompletion = key->State.load(); });
    ASSERT_TRUE(task->Wait(std::chrono::seconds(20)));
    EXPECT_EQ(task->Status(), CompletionTask::State::Completed);
    EXPECT_EQ(seenAtStart, ProfileLinkState::Checking);
    EXPECT_EQ(seenAtCompletion, ProfileLinkState::Confirmed);
}

} // namespace ProfileLinkCheckTests
} // namespace Veltor
