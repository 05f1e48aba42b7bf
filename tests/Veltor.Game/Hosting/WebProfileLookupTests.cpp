/*
 * Runs a dedicated host whose profile lookup asks a local HTTP server, and checks who may join.
 * LookupHost wires the two together, and the server answers each lookup with the same profile,
 * which carries the shared test key. A test client presents that key's fingerprint and signs the
 * token it is given, so the host can compare the signature with the key from the answer. One test
 * signs the right token and is admitted, the other signs different text and is refused.
 */
#include "Veltor.Game/Hosting/WebProfileLookup.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Network/HostTestClient.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/TestKeys.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <gtest/gtest.h>

#include <future>

namespace Veltor {
namespace WebProfileLookupTests {

using Testing::HostPacket;
using Testing::HostTestClient;

// The PEM text spans several lines, so it is Base64 encoded once more to fit into one value of
// this line-based format. ProfileID 42 is the number the first test puts on its allow list.
std::string ProfileAnswer() {
    const std::string pem = PublicKeyPem(Testing::SharedTestKey());
    return "Profile:\n\tProfileName: Ann\n\tProfileID: 42\n\tPublicKey: " +
           Base64Encode(std::span(reinterpret_cast<const uint8_t*>(pem.data()), pem.size())) +
           "\n\tKeyWithdrawn: false\n";
}

struct LookupHost {
    explicit LookupHost(ServerSettingsSection settings) {
        // The pattern accepts any fingerprint, so a wrong one would still be answered with Ann's
        // profile.
        http.Server().Get(R"(/profile/(.*))", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(ProfileAnswer(), "text/plain");
        });
        http.Start();
        Server::Options options;
        options.EventWaitMs = 20;
        options.AcceptWaitMs = 20;
        options.LookupProfile =
            MakeWebProfileLookup(runner, CurlHttpClient::Factory(), http.Address("/profile/"), 16384);
        const IpEndPoint endPoints[] = {*IpEndPoint::TryParse("127.0.0.1:0")};
        HostContent content;
        content.ContentId = "test-content";
        content.ContentVersion = "1.0";
        host = std::make_unique<Server>(endPoints, std::move(settings), std::move(content), Server::DedicatedType,
                                        std::move(options));
    }

    // Reads the lobby inside a posted action and blocks until that action has set the promise.
    // Capturing the local promise by reference works because get() waits for it. The result is
    // empty both when nobody has joined and when the first client has no profile.
    std::optional<std::string> ProfileOfFirstClient() {
        std::promise<std::optional<std::string>> text;
        host->PostAction([&](Server& server) {
            const auto& clients = server.LobbyInfo().Clients;
            text.set_value(clients.empty() ? std::nullopt : clients.front().ProfileText);
        });
        return text.get_future().get();
    }

    // Members are destroyed in reverse order: the host goes first, then the runner and the HTTP
    // server that its lookup uses. Keep the host last.
    Testing::CapturedLog log;
    Testing::LoopbackHttpServer http;
    WebTaskRunner runner{1};
    std::unique_ptr<Server> host;
};

TEST(WebProfileLookupTest, AClientWhoseSignatureTheServiceConfirmsJoinsWithItsProfile) {
    ServerSettingsSection settings;
    settings.ProfileAllowList = {42};
    LookupHost fixture(settings);
    HostTestClient client(fixture.host->ListenEndPoints().front());
    client.Fingerprint = PublicKeyFingerprint(Testing::SharedTestKey());
    client.SignToken = [](const std::string& token) { return SignText(Testing::SharedTestKey(), token); };
    client.Join("Ann");
    EXPECT_TRUE(
        client.ReadUntil([](const HostPacket& p) { return p.CommandText(EngineCommandNames::GameSetup).has_value(); }));
    EXPECT_EQ(fixture.ProfileOfFirstClient(), client.Fingerprint);
}

TEST(WebProfileLookupTest, AForgedSignatureIsRefusedWhereProfilesAreRequired) {
    ServerSettingsSection settings;
    settings.RequireProfile = true;
    LookupHost fixture(settings);
    HostTestClient client(fixture.host->ListenEndPoints().front());
    client.Fingerprint = PublicKeyFingerprint(Testing::SharedTestKey());
    // The key is the right one but the signed text is not the token, so only the signature check
    // can tell this client from the one above.
    client.SignToken = [](const std::string&) { return SignText(Testing::SharedTestKey(), "another token"); };
    client.Join("Ann");
    // The refusal must be the first packet read after joining, with no game setup before it.
    const auto refusal = client.ReadPacket();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->CommandText(EngineCommandNames::ServerError), std::string(Server::AuthenticationRequiredText));
    EXPECT_EQ(fixture.ProfileOfFirstClient(), std::nullopt);
}

} // namespace WebProfileLookupTests
} // namespace Veltor
