/*
 * Holds the identity key from its file to its answers: the constructor loads it or leaves NoKey,
 * BeginGenerate makes, stores and publishes a new one on its own thread, and BeginCheck passes the
 * key to a web worker that reports back through SetProfile, SetLinkState and DiscardKey. lock_
 * guards the key's fields and the profile, generationLock_ guards the thread handle, and the
 * atomic state_ decides which step may come next. AnswerChallenge and ApplyKey use the private
 * part and first look at that state.
 */
#include "Veltor.Game/Web/ProfileKey.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Crypto/PrivateKeyText.h"
#include "Veltor.Game/Support/Crypto/PublicKeyText.h"
#include "Veltor.Game/Support/Crypto/RsaSignatures.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Veltor {

namespace {

// Wipes a byte buffer that held key text.
struct WipedBytes {
    std::vector<uint8_t> Bytes;
    ~WipedBytes() {
        // The optimizer may drop a plain fill of memory that is about to be freed; OPENSSL_cleanse
        // is made to survive that.
        if (!Bytes.empty()) OPENSSL_cleanse(Bytes.data(), Bytes.size());
    }
};

struct WipedText {
    std::string Text;
    ~WipedText() { WipeSecretText(Text); }
};

struct InstalledProfileKey {
    std::mutex Lock;
    std::shared_ptr<ProfileKey> Key;
};

// A local static is built once, on the first call, even when several threads make it together, so
// no start-up order matters.
InstalledProfileKey& TheInstalledProfileKey() {
    static InstalledProfileKey installed;
    return installed;
}

} // namespace

// The caller gets a share of its own, so the key outlives a later Install for as long as the
// caller holds it.
std::shared_ptr<ProfileKey> ProfileKey::Current() {
    InstalledProfileKey& installed = TheInstalledProfileKey();
    std::lock_guard guard(installed.Lock);
    return installed.Key;
}

void ProfileKey::Install(std::shared_ptr<ProfileKey> key) {
    InstalledProfileKey& installed = TheInstalledProfileKey();
    std::lock_guard guard(installed.Lock);
    installed.Key = std::move(key);
}

ProfileKey::ProfileKey(std::filesystem::path keyFilePath, std::shared_ptr<const ProfileCheckService> checkService)
    : keyFilePath_(std::move(keyFilePath)), checkService_(std::move(checkService)) {
    if (keyFilePath_.empty()) throw ArgumentError("The identity key needs the path of its key file.", "keyFilePath");
    std::error_code error;
    // With the error_code form a failed query throws nothing and counts as no file: the state
    // stays NoKey.
    if (std::filesystem::exists(keyFilePath_, error)) Load();
}

// The generation thread works on this object's fields, so it has to end before they are destroyed.
ProfileKey::~ProfileKey() { WaitForGeneration(); }

std::string ProfileKey::KeyIdentifier() const {
    std::lock_guard guard(lock_);
    return keyIdentifier_;
}

std::string ProfileKey::PublicKeyPem() const {
    std::lock_guard guard(lock_);
    return publicKeyPem_;
}

std::shared_ptr<const ProfileRecord> ProfileKey::ProfileData() const {
    std::lock_guard guard(lock_);
    return profileData_;
}

RsaKeyParameters ProfileKey::PublicParameters() const {
    std::lock_guard guard(lock_);
    return keyParameters_.PublicPart();
}

void ProfileKey::SetProfile(std::shared_ptr<const ProfileRecord> profile) {
    std::lock_guard guard(lock_);
    profileData_ = std::move(profile);
}

// Undoes GenerateKey's encoding: base64 text to PEM text to key parameters. The line's closing
// newline is not trimmed, so the decoder has to accept it. Both holders are cleaned up on a throw
// too, and Publish comes last, so a bad file leaves no half-set fields.
void ProfileKey::Load() {
    WipedText file;
    {
        std::ifstream stream(keyFilePath_, std::ios::binary);
        if (!stream)
            throw IoError(fmt::format("Could not open the identity key file '{}': {}", keyFilePath_.string(),
                                      std::strerror(errno)),
                          errno);
        file.Text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (stream.bad())
            throw IoError(fmt::format("Could not read the identity key file '{}'.", keyFilePath_.string()));
    }
    WipedBytes decoded{Base64Decode(file.Text)};
    RsaKeyParameters key =
        PrivateKeyFromPem(std::string_view(reinterpret_cast<const char*>(decoded.Bytes.data()), decoded.Bytes.size()));
    Publish(std::move(key));
}

// The PEM text and fingerprint are made before the lock is taken: if either throws, the fields are
// untouched, and readers wait only for three moves.
void ProfileKey::Publish(RsaKeyParameters key) {
    std::string pem = Veltor::PublicKeyPem(key);
    std::string identifier = PublicKeyFingerprint(key);
    {
        std::lock_guard guard(lock_);
        keyParameters_ = std::move(key);
        publicKeyPem_ = std::move(pem);
        keyIdentifier_ = std::move(identifier);
    }
    // Stored after the fields, so a thread that reads KeyUnknown here finds the key already in
    // place.
    state_.store(ProfileLinkState::KeyUnknown);
}

void ProfileKey::BeginGenerate() {
    std::lock_guard guard(generationLock_);
    ProfileLinkState expected = ProfileLinkState::NoKey;
    // The exchange succeeds from NoKey alone, so of two callers at once one starts a thread and
    // the other returns, as does a call while a key exists.
    if (!state_.compare_exchange_strong(expected, ProfileLinkState::Generating)) return;
    // A generation that ended earlier has left its thread to be joined.
    if (generation_.joinable()) generation_.join();
    // Started and joined under generationLock_, which GenerateKey does not take itself, so a join
    // under that lock cannot block the thread it waits for.
    generation_ = std::jthread([this] {
        SetCurrentThreadName("profile key");
        GenerateKey();
    });
}

void ProfileKey::WaitForGeneration() {
    std::lock_guard guard(generationLock_);
    // A thread that joined itself would fail with a deadlock error, hence the comparison of ids.
    if (generation_.joinable() && generation_.get_id() != std::this_thread::get_id()) generation_.join();
}

void ProfileKey::GenerateKey() {
    try {
        RsaKeyParameters key = GenerateRsaKey(KeyBits);
        {
            WipedText pem{PrivateKeyPem(key)};
            WipedText line{Base64Encode(std::span(reinterpret_cast<const uint8_t*>(pem.Text.data()), pem.Text.size()))};
            line.Text.push_back('\n');
            // Written before Publish: when the write fails, the exception skips Publish, and no
            // key is offered that would be gone after a restart.
            WriteFileAtomically(keyFilePath_,
                                std::span(reinterpret_cast<const uint8_t*>(line.Text.data()), line.Text.size()),
                                KeyFileMode);
        }
        Publish(std::move(key));
    } catch (const std::exception& error) {
        // Left at Generating the key could never be made again.
        WriteLogLine(LogChannel, "Could not make the identity key:");
        WriteLogError(LogChannel, error);
        // The thread's last step, so a BeginGenerate that sees this NoKey has little to wait for
        // in its join.
        state_.store(ProfileLinkState::NoKey);
    }
}

void ProfileKey::BeginCheck(std::function<void()> onComplete) {
    ProfileLinkState current = state_.load();
    // NoKey and Generating have no key to ask about, and Checking has a check under way. Such a
    // call returns quietly and does not run onComplete.
    if (current != ProfileLinkState::KeyUnknown && current != ProfileLinkState::CheckFailed &&
        current != ProfileLinkState::Confirmed)
        return;
    if (!checkService_ || !checkService_->Runner)
        throw InvalidOperationError("The identity key has no service to check its link with.");
    std::shared_ptr<ProfileKey> self = weak_from_this().lock();
    if (!self) throw InvalidOperationError("The identity key must be shared to check its link.");
    // Checking is in place before the worker can write its outcome.
    if (!state_.compare_exchange_strong(current, ProfileLinkState::Checking)) return;
    const ProfileCheckService& service = *checkService_;
    // The task owns a share of the key, which therefore lives until the check and onComplete are
    // done.
    service.Runner->Start(
        [self = std::move(self), clients = service.Clients, address = service.Settings.ProfileServiceAddress,
         cap = service.Settings.MaxProfileAnswerBytes,
         onComplete = std::move(onComplete)] { RunProfileLinkCheck(clients, *self, address, cap, onComplete); });
}

void ProfileKey::Reset() {
    // A generation still running would otherwise write its file and publish its key after the
    // reset.
    WaitForGeneration();
    std::error_code error;
    std::filesystem::remove(keyFilePath_, error);
    // Removing a file that is not there sets no error, so a reset without a key file logs nothing.
    // The key in memory is forgotten even when the deletion fails.
    if (error)
        WriteLogLine(LogChannel, fmt::format("Could not delete the identity key file '{}': {}", keyFilePath_.string(),
                                             error.message()));
    // NoKey comes first, so new challenges are turned away before the fields are emptied.
    state_.store(ProfileLinkState::NoKey);
    std::lock_guard guard(lock_);
    keyParameters_ = RsaKeyParameters();
    keyIdentifier_.clear();
    publicKeyPem_.clear();
    profileData_.reset();
}

// Relies on the numeric order of ProfileLinkState: Checking (3), CheckFailed (4) and Confirmed (5)
// pass, while NoKey (0), Generating (1) and KeyUnknown (2) do not. A failed check thus still
// allows answers, but one that ends in KeyUnknown stops them again. A new state must be numbered
// with this in mind.
bool ProfileKey::ChallengesAllowed() const noexcept {
    return static_cast<int32_t>(state_.load()) >= static_cast<int32_t>(ProfileLinkState::Checking);
}

std::optional<std::string> ProfileKey::AnswerChallenge(std::span<const std::string> texts) const {
    if (!ChallengesAllowed()) return std::nullopt;
    // The texts "ab", "" and "c" are signed as "abc".
    std::string joined;
    for (const std::string& text : texts)
        if (NotEmpty(text)) joined += text;
    // Held while signing, so that Reset or Publish cannot change the key halfway through.
    std::lock_guard guard(lock_);
    return SignText(keyParameters_, joined);
}

std::optional<std::string> ProfileKey::ApplyKey(std::string_view base64Value) const {
    if (!ChallengesAllowed()) return std::nullopt;
    std::lock_guard guard(lock_);
    return DecryptText(keyParameters_, base64Value);
}

} // namespace Veltor
