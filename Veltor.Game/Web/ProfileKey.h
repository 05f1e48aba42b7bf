#pragma once

// The participant's identity key: a 2048-bit RSA key pair made on this
// device when there is none, kept in a key file, and recognised by other
// participants and the profile service through its public part. The key
// also answers the authentication challenges of game hosts, but only once a
// check of its link to the profile service has been started.
//
// The state (ProfileLinkState) is read and written fully ordered: key
// generation runs on a thread of its own and the link check on a web worker
// while the game thread reads. Both write the key's fields before they
// publish a state that lets readers use them.
//
// The key file holds one line: the base64 text of the key's PKCS #8 PEM text,
// private part included. It is written user-only (0600) through the atomic
// writer. Neither the key nor its file text ever goes into a log or message.

#include "Veltor.Game/Support/Crypto/RsaKeyParameters.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/ProfileLinkCheck.h"
#include "Veltor.Game/Web/WebServiceSettings.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace Veltor {

class WebTaskRunner;

// What the link check runs on: its worker, its HTTP clients and the profile
// service's address.
struct ProfileCheckService {
    std::shared_ptr<WebTaskRunner> Runner;
    HttpClientFactory Clients;
    WebServiceSettings Settings;
};

class ProfileKey final : public ProfileKeyLink, public std::enable_shared_from_this<ProfileKey> {
public:
    static constexpr int32_t KeyBits = 2048;
    static constexpr uint32_t KeyFileMode = 0600;
    static constexpr std::string_view LogChannel = "profile";

    // Loads the key file when it exists (State KeyUnknown); its read and
    // import errors reach the caller. Without a file the state is NoKey.
    // Create it with std::make_shared: the link check holds it while it runs.
    ProfileKey(std::filesystem::path keyFilePath, std::shared_ptr<const ProfileCheckService> checkService);
    // Waits for a key generation that is still running.
    ~ProfileKey() override;
    ProfileKey(const ProfileKey&) = delete;
    ProfileKey& operator=(const ProfileKey&) = delete;

    ProfileLinkState State() const noexcept { return state_.load(); }
    std::string KeyIdentifier() const;
    std::string PublicKeyPem() const;
    std::shared_ptr<const ProfileRecord> ProfileData() const;
    const std::filesystem::path& KeyFilePath() const noexcept { return keyFilePath_; }
    const std::shared_ptr<const ProfileCheckService>& CheckService() const noexcept { return checkService_; }
    // Modulus and Exponent only (empty without a key).
    RsaKeyParameters PublicParameters() const;

    // The engine's key, which the profile displays read; null until one is
    // installed. Any thread.
    static std::shared_ptr<ProfileKey> Current();
    static void Install(std::shared_ptr<ProfileKey> key);

    // NoKey only: the state becomes Generating and a thread of its own
    // makes, stores and publishes a new key (KeyUnknown). When that fails,
    // the failure is logged and the state returns to NoKey.
    void BeginGenerate();
    // Blocks until a running generation has ended.
    void WaitForGeneration();
    // KeyUnknown, CheckFailed or Confirmed only: publishes Checking, then
    // asks the profile service on the check service's worker. onComplete
    // (may be empty) runs on that worker at the very end. InvalidOperationError
    // when the key is not owned by a shared_ptr or there is no check service.
    void BeginCheck(std::function<void()> onComplete);
    // The same check under the name the lobby and the refresh button use.
    void BeginRefresh(std::function<void()> onComplete) { BeginCheck(std::move(onComplete)); }
    // Deletes the key file and forgets the key and its profile (NoKey).
    void Reset();

    // While no check has been started, none. Otherwise the base64 signature
    // (RSASSA-PKCS1-v1_5, SHA-256) of the non-empty texts joined without a
    // separator, which peers check with the public part.
    std::optional<std::string> AnswerChallenge(std::span<const std::string> texts) const;
    // Whether a text takes part in a challenge answer: neither none nor empty
    // (a blank does).
    static bool NotEmpty(const std::optional<std::string_view>& text) noexcept { return text && !text->empty(); }
    // While no check has been started, none. Otherwise the base64 cipher
    // text, encrypted to this key with PKCS #1 v1.5 padding, decrypted
    // (CryptographicError, always with the same message, when it does not).
    std::optional<std::string> ApplyKey(std::string_view base64Value) const;

    // ProfileKeyLink: the fingerprint is KeyIdentifier.
    std::string Fingerprint() const override { return KeyIdentifier(); }
    void SetProfile(std::shared_ptr<const ProfileRecord> profile) override;
    void SetLinkState(ProfileLinkState state) override { state_.store(state); }
    void DiscardKey() override { Reset(); }

private:
    void Load();
    void GenerateKey();
    void Publish(RsaKeyParameters key);
    bool ChallengesAllowed() const noexcept;

    const std::filesystem::path keyFilePath_;
    const std::shared_ptr<const ProfileCheckService> checkService_;

    mutable std::mutex lock_;
    std::shared_ptr<const ProfileRecord> profileData_;
    std::string keyIdentifier_;
    std::string publicKeyPem_;
    RsaKeyParameters keyParameters_;
    std::atomic<ProfileLinkState> state_{ProfileLinkState::NoKey};

    std::mutex generationLock_;
    std::jthread generation_;
};

} // namespace Veltor
