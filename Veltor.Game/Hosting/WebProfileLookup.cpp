#include "Veltor.Game/Hosting/WebProfileLookup.h"

#include "Veltor.Game/Web/ClientProfileVerification.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <memory>
#include <mutex>
#include <utility>

namespace Veltor {
namespace {

// Keeps the fingerprint the check confirms and hands the outcome on.
class LookupOutcome final : public ProfileVerificationHost {
public:
    explicit LookupOutcome(std::function<void(std::optional<HostProfile>)> done) : done_(std::move(done)) {}

    void SetClientFingerprint(const std::string& fingerprint) override {
        std::lock_guard guard(lock_);
        fingerprint_ = fingerprint;
    }

    void PostProfileOutcome(std::shared_ptr<const ProfileRecord> profile) override {
        std::optional<HostProfile> outcome;
        if (profile) {
            std::lock_guard guard(lock_);
            outcome = HostProfile{profile->ProfileId, fingerprint_};
        }
        done_(std::move(outcome));
    }

private:
    std::function<void(std::optional<HostProfile>)> done_;
    std::mutex lock_;
    std::string fingerprint_;
};

} // namespace

Server::ProfileLookup MakeWebProfileLookup(WebTaskRunner& runner, HttpClientFactory clients, std::string baseAddress,
                                           int64_t maxAnswerBytes) {
    return [&runner, clients = std::move(clients), baseAddress = std::move(baseAddress),
            maxAnswerBytes](std::string fingerprint, std::string signature, std::string authToken, std::string endPoint,
                            std::function<void(std::optional<HostProfile>)> done) {
        ClientProfileClaim claim;
        claim.AuthToken = std::move(authToken);
        claim.EndPoint = std::move(endPoint);
        claim.Fingerprint = std::move(fingerprint);
        claim.Signature = std::move(signature);
        StartClientProfileVerification(runner, clients, std::make_shared<LookupOutcome>(std::move(done)),
                                       std::move(claim), baseAddress, maxAnswerBytes);
    };
}

} // namespace Veltor
