// Bytes as the profile service's answer to the lobby's profile tooltip: the
// fetch step ends in a profile or in none (the failure text), and no error
// ever leaves it.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/ProfileEntry.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Mods.Common/UI/Profiles/PlayerProfileTooltipPanel.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace {

// Answers each request with status 200 and the input as body, so no network is touched.
class ProfileAnswerClient final : public Veltor::HttpClient {
public:
    explicit ProfileAnswerClient(std::span<const uint8_t> body) : body_(body) {}
    void Get(const std::string&, int64_t maxBodyBytes, const HeadHandler& onHead, const BodyHandler& onBody) override {
        Veltor::HttpResponseHead head;
        head.StatusCode = 200;
        // A head handler that declines ends the request quietly, with no body and no error.
        if (!onHead(head)) return;
        // A body over the cap raises instead of being cut short, so the fetch step has to turn
        // this error into an empty result.
        if (static_cast<int64_t>(body_.size()) > maxBodyBytes) throw Veltor::IoError("over the cap");
        onBody(body_);
    }

private:
    // A view only: the bytes belong to the caller of the entry point and outlive the client.
    std::span<const uint8_t> body_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::span<const uint8_t> body(data, size);
    Veltor::HttpClientFactory clients = [body] { return std::make_unique<ProfileAnswerClient>(body); };
    // No try block surrounds this call, so an error that leaves it ends the run.
    const std::shared_ptr<const Veltor::ProfileRecord> profile =
        Veltor::Common::PlayerProfileTooltipPanel::FetchProfile(
            clients, "http://127.0.0.1/profile/a", Veltor::Common::PlayerProfileTooltipPanel::MaxAnswerBytes);
    // A null profile is a valid outcome; a profile that exists may not hold null entries.
    if (profile != nullptr)
        for (const std::shared_ptr<const Veltor::ProfileEntry>& entry : profile->Entries)
            Veltor::Fuzzing::Check(entry != nullptr);
    return 0;
}
