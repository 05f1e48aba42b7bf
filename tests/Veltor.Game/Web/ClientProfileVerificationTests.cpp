/*
 * Runs the check of a client's claimed profile against a loopback profile service and a fake host,
 * then looks at the posted profile, the client's fingerprint and the log. The fixture starts each
 * test with a valid claim and serves the text in answer; tests alter either one before calling
 * Verify. The route records each fingerprint it is asked for, which shows whether the service was
 * contacted. Verify expects exactly one posted outcome, so a test that calls it repeatedly must
 * set host.Posted back to 0 each time.
 */
#include "Veltor.Game/Web/ClientProfileVerification.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/TestKeys.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Veltor {
namespace ClientProfileVerificationTests {

using Testing::CapturedLog;
using Testing::LoopbackHttpServer;

class FakeHost final : public ProfileVerificationHost {
public:
    void SetClientFingerprint(const std::string& fingerprint) override { ClientFingerprint = fingerprint; }
    void PostProfileOutcome(std::shared_ptr<const ProfileRecord> profile) override {
        std::lock_guard guard(lock);
        ++Posted;
        Profile = std::move(profile);
    }

    std::mutex lock;
    // A starting value that no check would set, so a failure that touched the fingerprint would
    // show.
    std::string ClientFingerprint = "before";
    int Posted = 0;
    std::shared_ptr<const ProfileRecord> Profile;
};

std::string EncodedPublicKey() {
    std::string pem = PublicKeyPem(Testing::SharedTestKey());
    // The PEM text itself, armour lines included, is what gets Base64-encoded, not the raw key
    // bytes.
    return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(pem.data()), pem.size()));
}

class ClientProfileVerificationTest : public ::testing::Test {
public:
    void ResetClaim() {
        claim.AuthToken = "challenge-123";
        claim.EndPoint = "127.0.0.1:5000";
        claim.Fingerprint = PublicKeyFingerprint(Testing::SharedTestKey());
        // The signature covers the token, so changing AuthToken afterwards without signing again
        // makes the claim invalid.
        claim.Signature = SignText(Testing::SharedTestKey(), claim.AuthToken);
    }

    void SetUp() override {
        ResetClaim();
        server.Server().Get(R"(/profile/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            // The capture group holds what follows /profile/, which is the fingerprint the client
            // side put into the address.
            asked.push_back(request.matches[1]);
            response.set_content(answer, "text/plain");
        });
        server.Start();
    }

    void Verify(const std::string& address) {
        RunClientProfileVerification(CurlHttpClient::Factory(), host, claim, address, 16384);
        EXPECT_EQ(host.Posted, 1);
    }

    // Builds the reply in the service's indented text form, with the key that matches the claim's
    // signature. Only the withdrawn flag varies, so a refusal can be traced to that flag.
    std::string Answer(bool withdrawn) {
        return "Profile:\n\tProfileName: Ann\n\tProfileID: 42\n\tPublicKey: " + EncodedPublicKey() +
               "\n\tKeyWithdrawn: " + (withdrawn ? "true" : "false") + "\n";
    }

    CapturedLog log;
    LoopbackHttpServer server;
    FakeHost host;
    ClientProfileClaim claim;
    std::string answer;
    std::vector<std::string> asked;
};

TEST_F(ClientProfileVerificationTest, AValidSignatureSetsTheClientsFingerprint) {
    answer = Answer(false);
    Verify(server.Address("/profile/"));
    ASSERT_NE(host.Profile, nullptr);
    EXPECT_EQ(host.Profile->ProfileId, 42);
    EXPECT_EQ(host.ClientFingerprint, claim.Fingerprint);
    EXPECT_EQ(asked, std::vector<std::string>{claim.Fingerprint});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"web: 127.0.0.1:5000 authenticated as Ann (profile 42)"});
}

TEST_F(ClientProfileVerificationTest, EveryFailurePostsTheOutcomeOnceWithoutAProfile) {
    struct Case {
        const char* Name;
        std::function<void(ClientProfileVerificationTest&)> Arrange;
        const char* LineEnd;
        // Refusals with a definite reason log one line; a profile that could not be checked logs a
        // second one.
        std::size_t Lines;
    };
    const Case cases[] = {
        {"mismatch", [](auto& t) { t.answer = "Unknown:\n"; }, "(the profile service answered 'Unknown')", 1},
        {"withdrawn",
         [](auto& t) {
             t.answer = t.Answer(true);
             // The signature is spoilt as well, yet the expected reason is the withdrawn key:
             // withdrawal is decided before the signature is looked at.
             t.claim.Signature = "not checked";
         },
         "(the key has been withdrawn)", 1},
        {"bad signature",
         [](auto& t) {
             t.answer = t.Answer(false);
             // The signature still belongs to the earlier token, so it is well formed but does not
             // match.
             t.claim.AuthToken = "another challenge";
         },
         "(the signature does not match)", 1},
        {"empty answer", [](auto& t) { t.answer = ""; }, "(the profile could not be checked)", 2},
        {"bad key text", [](auto& t) { t.answer = "Profile:\n\tPublicKey: !!!\n\tKeyWithdrawn: true\n"; },
         "(the profile could not be checked)", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Cases change the claim in place, so it is restored first; otherwise the spoilt signature
        // of one case would leak into the next.
        ResetClaim();
        host.Posted = 0;
        // Starts from a non-null profile, so the null expected below must come from the posted
        // outcome and not from a leftover.
        host.Profile = std::make_shared<const ProfileRecord>();
        // Takes the lines logged so far, so that the count below covers this case alone.
        log.Take();
        test.Arrange(*this);
        Verify(server.Address("/profile/"));
        EXPECT_EQ(host.Profile, nullptr);
        EXPECT_EQ(host.ClientFingerprint, "before");
        std::vector<std::string> lines = log.Take();
        ASSERT_EQ(lines.size(), test.Lines);
        EXPECT_EQ(lines[0], "web: 127.0.0.1:5000 failed to authenticate as " + claim.Fingerprint + " " + test.LineEnd);
    }
}

TEST_F(ClientProfileVerificationTest, AnUnreachableServiceStillPostsTheOutcome) {
    // The answer never matters here: the request itself fails, and the host must still hear of the
    // outcome once.
    Verify(Testing::UnusedLoopbackAddress("/profile/"));
    EXPECT_EQ(host.Profile, nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ClientProfileVerificationTest, AFingerprintThatIsNotKeyHexNeverJoinsAnAddress) {
    answer = Answer(false);
    // These miss the accepted form in different ways: path characters, upper-case hex, one digit
    // short, a query after 64 good digits, and control characters.
    for (std::string text : {std::string("../admin"), std::string(64, 'A'), std::string(63, 'a'),
                             std::string(64, 'a') + "?x", std::string("\x01zz\n")}) {
        claim.Fingerprint = text;
        host.Posted = 0;
        log.Take();
        Verify(server.Address("/profile/"));
        EXPECT_EQ(host.Profile, nullptr);
        std::vector<std::string> lines = log.Take();
        ASSERT_EQ(lines.size(), 1u);
        // The refused text comes from the client, so a raw line break in it must not split the log
        // entry in two.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        EXPECT_NE(lines[0].find("(not a key fingerprint)"), std::string::npos);
    }
    // None of the refused texts led to a request, so the check comes before the address is built.
    EXPECT_TRUE(asked.empty());
    // Control characters appear escaped. The match must begin right after the fixed prefix, so its
    // position equals the prefix's length.
    EXPECT_EQ(log.Lines().back().find("\\x01zz\\x0A"),
              std::string("web: 127.0.0.1:5000 failed to authenticate as ").size());
    // A long refused text is shortened in the line.
    claim.Fingerprint = std::string(500, 'Z');
    host.Posted = 0;
    Verify(server.Address("/profile/"));
    EXPECT_NE(log.Lines().back().find(std::string(80, 'Z') + "... (not a key fingerprint)"), std::string::npos);
    // Together with the line above this fixes the cut at exactly 80 characters: 80 are present, 81
    // in a row are not.
    EXPECT_EQ(log.Lines().back().find(std::string(81, 'Z')), std::string::npos);
}

TEST_F(ClientProfileVerificationTest, RunsOnAWorkerAndFaultsItsTaskWhenTheOutcomeCannotBePosted) {
    class RefusingHost final : public ProfileVerificationHost {
    public:
        void SetClientFingerprint(const std::string&) override {}
        void PostProfileOutcome(std::shared_ptr<const ProfileRecord>) override {
            // Thrown on the worker, where no caller could catch it; the error has to end up in the
            // task's state instead.
            throw InvalidOperationError("The host has no event queue.");
        }
    };
    answer = Answer(false);
    WebTaskRunner runner(1);
    auto task = StartClientProfileVerification(runner, CurlHttpClient::Factory(), std::make_shared<RefusingHost>(),
                                               claim, server.Address("/profile/"), 16384);
    // The wait is bounded, so a task that never finishes fails the test instead of hanging it.
    ASSERT_TRUE(task->Wait(std::chrono::seconds(20)));
    EXPECT_EQ(task->Status(), CompletionTask::State::Faulted);
}

} // namespace ClientProfileVerificationTests
} // namespace Veltor
