#pragma once

// Asks the profile service whether it knows the participant's identity key
// and records the answer in the key's link state. Runs on a web worker; the
// state is left at Confirmed, KeyUnknown, CheckFailed or (withdrawn key)
// NoKey, never at Checking, and every error is absorbed: logged and recorded
// as CheckFailed.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Veltor {

class CompletionTask;
class WebTaskRunner;
struct ProfileRecord;
struct WebServiceSettings;

enum class ProfileLinkState : int32_t {
    NoKey = 0,
    Generating = 1,
    KeyUnknown = 2,
    Checking = 3,
    CheckFailed = 4,
    Confirmed = 5,
};

// What the check needs of the identity key it asks about. The key's owner
// makes the state's reads and writes fully ordered (the game thread reads it
// while the worker writes it).
class ProfileKeyLink {
public:
    virtual ~ProfileKeyLink() = default;
    virtual std::string Fingerprint() const = 0;
    virtual void SetProfile(std::shared_ptr<const ProfileRecord> profile) = 0;
    virtual void SetLinkState(ProfileLinkState state) = 0;
    // Removes the key; the state becomes NoKey.
    virtual void DiscardKey() = 0;
};

// The check itself, on the calling thread, with a client from the factory. onComplete (may be empty) runs
// last, whatever happened.
void RunProfileLinkCheck(const HttpClientFactory& clients, ProfileKeyLink& key, const std::string& baseAddress,
                         int64_t maxAnswerBytes, const std::function<void()>& onComplete);

// Sets Checking, then runs the check on a worker with a fresh client.
std::shared_ptr<CompletionTask> StartProfileLinkCheck(WebTaskRunner& runner, HttpClientFactory clients,
                                                      std::shared_ptr<ProfileKeyLink> key,
                                                      const WebServiceSettings& settings,
                                                      std::function<void()> onComplete);

} // namespace Veltor
