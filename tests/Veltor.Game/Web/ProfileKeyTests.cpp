#include "Veltor.Game/Web/ProfileKey.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Network/TestKeys.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/OpenSslKey.h"
#include "Veltor.Game/Support/Crypto/PrivateKeyText.h"
#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

namespace Veltor {
namespace ProfileKeyTests {

using Testing::CapturedLog;
using Testing::LoopbackHttpServer;
using Testing::TempDirectory;

void WriteKeyFile(const std::filesystem::path& path, const RsaKeyParameters& key) {
    std::string pem = PrivateKeyPem(key);
    std::ofstream(path, std::ios::binary)
        << Base64Encode(std::span(reinterpret_cast<const uint8_t*>(pem.data()), pem.size())) << "\n";
}

std::string EncryptTo(const RsaKeyParameters& key, std::string_view text) {
    EvpKey evp = ImportRsaKey(key, RsaKeyPart::Public);
    EvpKeyContext context(EVP_PKEY_CTX_new(evp.get(), nullptr));
    EXPECT_EQ(EVP_PKEY_encrypt_init(context.get()), 1);
    EXPECT_EQ(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING), 1);
    std::size_t length = 0;
    auto in = reinterpret_cast<const uint8_t*>(text.data());
    EVP_PKEY_encrypt(context.get(), nullptr, &length, in, text.size());
    std::vector<uint8_t> out(length);
    EXPECT_EQ(EVP_PKEY_encrypt(context.get(), out.data(), &length, in, text.size()), 1);
    out.resize(length);
    return Base64Encode(out);
}

// A profile service on 127.0.0.1 that knows every key.
struct ProfileService {
    LoopbackHttpServer Server;
    std::shared_ptr<ProfileCheckService> Service = std::make_shared<ProfileCheckService>();

    explicit ProfileService(const char* answer = "Profile:\n\tProfileName: Ann\n") {
        Server.Server().Get(R"(/profile/(\w+))", [answer](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "text/plain");
        });
        Server.Start();
        Service->Runner = std::make_shared<WebTaskRunner>(1);
        Service->Clients = CurlHttpClient::Factory();
        Service->Settings.ProfileServiceAddress = Server.Address("/profile/");
    }
};

// Starts the check and waits for its end.
void CheckLink(ProfileKey& key) {
    std::promise<void> done;
    key.BeginCheck([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST(ProfileKeyTest, AGeneratedKeyIsStoredUserOnlyAndReloadsAsTheSameKey) {
    TempDirectory folder;
    const auto path = folder / "identity.key";
    CapturedLog log;
    auto key = std::make_shared<ProfileKey>(path, nullptr);
    EXPECT_EQ(key->State(), ProfileLinkState::NoKey);
    EXPECT_EQ(key->AnswerChallenge({}), std::nullopt);
    // A file that appeared meanwhile, readable by everybody, does not pass its bits on.
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0644);

    key->BeginGenerate();
    key->BeginGenerate();
    EXPECT_EQ(key->State(), ProfileLinkState::Generating) << "the second call starts nothing";
    // Not even a check starts while the key is made.
    key->BeginCheck(nullptr);
    EXPECT_EQ(key->State(), ProfileLinkState::Generating);
    key->WaitForGeneration();
    ASSERT_EQ(key->State(), ProfileLinkState::KeyUnknown);

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = Testing::ReadFileText(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    const std::vector<uint8_t> pem = Base64Decode(text);
    EXPECT_EQ(std::string(pem.begin(), pem.begin() + 27), "-----BEGIN PRIVATE KEY-----");
    // Nothing but the temporary file's rename touched the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    EXPECT_EQ(key->KeyIdentifier().size(), 64u);
    EXPECT_EQ(key->KeyIdentifier(), PublicKeyFingerprint(key->PublicParameters()));
    EXPECT_EQ(PublicKeyFromPem(key->PublicKeyPem()).Modulus.size(), 256u);

    auto reloaded = std::make_shared<ProfileKey>(path, nullptr);
    EXPECT_EQ(reloaded->State(), ProfileLinkState::KeyUnknown);
    EXPECT_EQ(reloaded->PublicKeyPem(), key->PublicKeyPem());
    EXPECT_EQ(reloaded->KeyIdentifier(), key->KeyIdentifier());
    // The key is nowhere in the log.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(text.substr(0, 40)), std::string::npos) << line;
}

TEST(ProfileKeyTest, ChallengesAreAnsweredOnlyOnceACheckHasStarted) {
    TempDirectory folder;
    const auto path = folder / "identity.key";
    WriteKeyFile(path, Testing::SharedTestKey());
    ProfileService service;
    auto key = std::make_shared<ProfileKey>(path, service.Service);
    ASSERT_EQ(key->State(), ProfileLinkState::KeyUnknown);
    const std::vector<std::string> texts = {"", "host-token", "", "7"};
    EXPECT_EQ(key->AnswerChallenge(texts), std::nullopt);
    EXPECT_EQ(key->ApplyKey(EncryptTo(key->PublicParameters(), "secret")), std::nullopt);

    CheckLink(*key);
    EXPECT_EQ(key->State(), ProfileLinkState::Confirmed);
    ASSERT_NE(key->ProfileData(), nullptr);
    EXPECT_EQ(key->ProfileData()->ProfileName, "Ann");
    EXPECT_EQ(service.Server.Requests(), std::vector<std::string>{"/profile/" + key->KeyIdentifier()});

    const RsaKeyParameters publicPart = key->PublicParameters();
    std::optional<std::string> answer = key->AnswerChallenge(texts);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(VerifyText(publicPart, "host-token7", *answer));
    const std::vector<std::string> empty = {"", ""};
    std::optional<std::string> emptyAnswer = key->AnswerChallenge(empty);
    ASSERT_TRUE(emptyAnswer);
    EXPECT_TRUE(VerifyText(publicPart, "", *emptyAnswer));
    EXPECT_EQ(key->ApplyKey(EncryptTo(publicPart, "secret")), "secret");
    EXPECT_THROW((void)key->ApplyKey(Base64Encode(std::vector<uint8_t>(256, 7))), CryptographicError);

    // A confirmed key may be checked again; the answer of an unknown key is recorded.
    key->Reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(key->State(), ProfileLinkState::NoKey);
    EXPECT_EQ(key->AnswerChallenge(texts), std::nullopt);
    EXPECT_EQ(key->KeyIdentifier(), "");
    EXPECT_EQ(key->ProfileData(), nullptr);
    key->BeginCheck(nullptr);
    EXPECT_EQ(key->State(), ProfileLinkState::NoKey);
}

TEST(ProfileKeyTest, ACheckPublishesCheckingBeforeItsOutcome) {
    TempDirectory folder;
    WriteKeyFile(folder / "k", Testing::SharedTestKey());
    ProfileService service("Unknown:\n");
    auto key = std::make_shared<ProfileKey>(folder / "k", service.Service);
    // Holds the worker until the state has been read.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    service.Service->Runner->Start([released] { released.wait(); });
    // Shared with the callback, which may outlive a failed wait below.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    key->BeginCheck([done] { done->set_value(); });
    EXPECT_EQ(key->State(), ProfileLinkState::Checking);
    key->BeginCheck(nullptr);
    release.set_value();
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(key->State(), ProfileLinkState::KeyUnknown);
    EXPECT_EQ(service.Server.Requests().size(), 1u) << "a check that runs starts no second one";

    // A key that is not shared cannot be checked.
    ProfileKey plain(folder / "k", service.Service);
    EXPECT_THROW(plain.BeginCheck(nullptr), InvalidOperationError);
    EXPECT_EQ(plain.State(), ProfileLinkState::KeyUnknown);
}

TEST(ProfileKeyTest, BadKeyFilesFailTheConstructorAndAFailedGenerationReturnsToNoKey) {
    TempDirectory folder;
    const std::string pem = PrivateKeyPem(Testing::SharedTestKey());
    const std::string publicPem = PublicKeyPem(Testing::SharedTestKey());
    auto base64 = [](const std::string& text) {
        return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    };
    const struct {
        std::string Text;
        bool Format;
    } cases[] = {
        {"not base64!", true},
        {base64("no key at all"), false},
        {base64(publicPem), false},
        {base64(pem.substr(0, pem.size() / 2)), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Text);
        std::ofstream(folder / "bad.key", std::ios::trunc) << test.Text;
        if (test.Format)
            EXPECT_THROW(ProfileKey(folder / "bad.key", nullptr), FormatError);
        else
            EXPECT_THROW(ProfileKey(folder / "bad.key", nullptr), CryptographicError);
    }

    CapturedLog log;
    auto key = std::make_shared<ProfileKey>(folder / "no such folder" / "k", nullptr);
    key->BeginGenerate();
    key->WaitForGeneration();
    EXPECT_EQ(key->State(), ProfileLinkState::NoKey);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0], "profile: Could not make the identity key:");
}

} // namespace ProfileKeyTests
} // namespace Veltor

namespace Veltor {
namespace ProfileKeyTests {

TEST(ProfileKeyTest, NotEmptyKeepsBlanksButNotNoneOrEmptyTexts) {
    EXPECT_FALSE(ProfileKey::NotEmpty(std::nullopt));
    EXPECT_FALSE(ProfileKey::NotEmpty(std::string_view()));
    EXPECT_TRUE(ProfileKey::NotEmpty(std::string_view(" ")));
}

TEST(ProfileKeyTest, RefreshStartsNothingWithoutAKeyWhileGeneratingOrWhileChecking) {
    TempDirectory folder;
    WriteKeyFile(folder / "k", Testing::SharedTestKey());
    ProfileService service;
    auto key = std::make_shared<ProfileKey>(folder / "k", service.Service);
    for (ProfileLinkState state : {ProfileLinkState::NoKey, ProfileLinkState::Generating, ProfileLinkState::Checking}) {
        key->SetLinkState(state);
        bool ran = false;
        key->BeginRefresh([&] { ran = true; });
        EXPECT_EQ(key->State(), state);
        EXPECT_FALSE(ran);
    }
    service.Service->Runner.reset(); // joins the worker: anything started has run
    EXPECT_TRUE(service.Server.Requests().empty());
}

} // namespace ProfileKeyTests
} // namespace Veltor
