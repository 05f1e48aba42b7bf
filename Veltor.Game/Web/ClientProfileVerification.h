#pragma once

// Checks the profile that a joining client presents: fetches the profile the
// service holds for the client's fingerprint and verifies the client's
// signature of the connection's authentication token with that profile's
// key. Runs on a web worker; the outcome always goes back to the host, once,
// through the host's event queue. A fingerprint that is not the exact
// hexadecimal form of a key fingerprint (64 lower-case digits) fails at once
// and never joins an address.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class CompletionTask;
class WebTaskRunner;
struct ProfileRecord;

// What the joining client sent, and what the host gave it to sign.
struct ClientProfileClaim {
    // The challenge the host created for this connection.
    std::string AuthToken;
    // The remote end point's text form, for the log.
    std::string EndPoint;
    std::string Fingerprint;
    // Base64 signature of AuthToken.
    std::string Signature;
};

// What the game host offers the check.
class ProfileVerificationHost {
public:
    virtual ~ProfileVerificationHost() = default;
    // Records the verified fingerprint on the client; called from the worker
    // before the outcome is posted.
    virtual void SetClientFingerprint(const std::string& fingerprint) = 0;
    // Adds the host event that continues the admission on the host thread
    // with the profile (null unless the client was authenticated).
    virtual void PostProfileOutcome(std::shared_ptr<const ProfileRecord> profile) = 0;
};

// True for exactly 64 characters 0-9 a-f.
bool IsKeyFingerprintText(std::string_view text) noexcept;

// The check on the calling thread. An error of PostProfileOutcome leaves it.
void RunClientProfileVerification(const HttpClientFactory& clients, ProfileVerificationHost& host,
                                  const ClientProfileClaim& claim, const std::string& baseAddress,
                                  int64_t maxAnswerBytes);

std::shared_ptr<CompletionTask> StartClientProfileVerification(WebTaskRunner& runner, HttpClientFactory clients,
                                                               std::shared_ptr<ProfileVerificationHost> host,
                                                               ClientProfileClaim claim, std::string baseAddress,
                                                               int64_t maxAnswerBytes);

} // namespace Veltor
