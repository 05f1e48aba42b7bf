/*
 * Describes two holders of default texts and runs the version check of the larger one. StartCheck
 * builds the address on the calling thread and hands RunCheck to a worker, which fetches the
 * answer and turns it into a status through StatusForAnswer. The status then travels back through
 * the game thread's queue, where SetRevision stores it. The worker holds the service weakly, so a
 * check in flight does not keep it alive.
 */
#include "Veltor.Mods.Common/Data/TextDefaults.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <exception>
#include <utility>

namespace Veltor::Common {

// Subtitle is optional and starts without a value, unlike the other two texts, so readers must
// test it first.
const TypeInfo& TwoTextDefaults::StaticType() {
    using C = TwoTextDefaults;
    static const TypeInfo& info = TypeInfo::Describe<C>("TwoTextDefaults")
                                      .Field("Title", &C::Title)
                                      .Field("Subtitle", &C::Subtitle)
                                      .Field("Description", &C::Description)
                                      .Creatable();
    return info;
}

// Revision is registered through its getter and setter because the number behind it is private;
// the texts are public members.
const TypeInfo& SixTextDefaults::StaticType() {
    using C = SixTextDefaults;
    static const TypeInfo& info = TypeInfo::Describe<C>("SixTextDefaults")
                                      .Field("Title", &C::Title)
                                      .Field("Author", &C::Author)
                                      .Field("Description", &C::Description)
                                      .Field("Category", &C::Category)
                                      .Field("Version", &C::Version)
                                      .Field("Website", &C::Website)
                                      .Property("Revision", &C::Revision, &C::SetRevision)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common

namespace Veltor::Common {

std::string SixTextDefaults::CheckAddress(std::string_view website, std::string_view engineVersion,
                                          std::string_view contentId, std::string_view contentVersion) {
    UrlQueryBuilder query{std::string(website)};
    query.Add("check", 1);
    query.Add("engine", engineVersion);
    query.Add("content", contentId);
    query.Add("version", contentVersion);
    return query.ToString();
}

VersionCheckStatus SixTextDefaults::StatusForAnswer(std::string_view body) {
    // The position in Answers picks the status, so both must keep the same order and the enum
    // values must stay consecutive: "unsupported" is at index 1, and 2 + 1 gives AnswerTwo. A
    // trailing newline or other letter case matches nothing.
    for (std::size_t i = 0; i < Answers.size(); ++i)
        if (body == Answers[i])
            return static_cast<VersionCheckStatus>(static_cast<int32_t>(VersionCheckStatus::AnswerOne) +
                                                   static_cast<int32_t>(i));
    return VersionCheckStatus::Answered;
}

void SixTextDefaults::RunCheck(std::weak_ptr<SixTextDefaults> service, const HttpClientFactory& clients,
                               const std::string& address) {
    try {
        std::unique_ptr<HttpClient> client = clients();
        // A factory that yields no client ends the check quietly, with the status unchanged.
        if (client == nullptr) return;
        const HttpResponse response = client->GetWhole(address, MaxAnswerBytes);
        const int32_t status = static_cast<int32_t>(StatusForAnswer(response.BodyText()));
        // Written on the game thread only, so the menus read it unlocked.
        QueueForNextTick([service = std::move(service), status] {
            // The lock keeps the service alive for the length of the call; if it has already gone,
            // the answer is dropped.
            if (std::shared_ptr<SixTextDefaults> alive = service.lock()) alive->SetRevision(status);
        });
    } catch (const std::exception&) {
        // An unanswered check changes nothing: the menus show no notice.
    }
}

void SixTextDefaults::StartCheck(const std::shared_ptr<SixTextDefaults>& service, bool enabled, WebTaskRunner& runner,
                                 HttpClientFactory clients, std::string_view engineVersion,
                                 const ContentManifest& manifest) {
    // This test must come before the capture below, which reads Website through the pointer.
    if (!enabled || service == nullptr) return;
    // The address is a finished string before the worker starts, so the worker never touches
    // Website or the manifest, which may change or go away meanwhile.
    runner.Start([service = std::weak_ptr<SixTextDefaults>(service), clients = std::move(clients),
                  address = CheckAddress(service->Website, engineVersion, manifest.Id(),
                                         manifest.Metadata().Version())] { RunCheck(service, clients, address); });
}

HttpClientFactory SixTextDefaults::CheckClients() {
    CurlHttpOptions options;
    options.ConnectTimeoutMilliseconds = ConnectTimeoutMilliseconds;
    options.TimeoutMilliseconds = TimeoutMilliseconds;
    return CurlHttpClient::Factory(options);
}

} // namespace Veltor::Common
