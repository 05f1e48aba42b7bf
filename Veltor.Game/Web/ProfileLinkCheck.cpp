/*
 * Turns one answer of the profile service into a link state. The fingerprint, escaped, completes
 * the address; an answer under the profile key is loaded into a record and leads to Confirmed or,
 * when withdrawn, to a discarded key. StartProfileLinkCheck is the worker form of
 * RunProfileLinkCheck and sets Checking itself, while a direct caller does that beforehand.
 */
#include "Veltor.Game/Web/ProfileLinkCheck.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/ProfileRecord.h"
#include "Veltor.Game/Web/WebLog.h"
#include "Veltor.Game/Web/WebServiceSettings.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <string_view>

namespace Veltor {

void RunProfileLinkCheck(const HttpClientFactory& clients, ProfileKeyLink& key, const std::string& baseAddress,
                         int64_t maxAnswerBytes, const std::function<void()>& onComplete) {
    try {
        std::string fingerprint = key.Fingerprint();
        std::unique_ptr<HttpClient> client = clients();
        TextEntry first = FetchProfileAnswer(*client, baseAddress + PercentEscape(fingerprint), maxAnswerBytes);
        if (first.Key().View() == ProfileRecord::AnswerKey) {
            auto record =
                std::make_shared<const ProfileRecord>(TypedObjectLoader::LoadNew<ProfileRecord>(first.Node()));
            // Set before the state, so a reader that sees Confirmed finds the record there.
            key.SetProfile(record);
            if (record->KeyWithdrawn) {
                WriteLogLine(WebLogChannel, "The profile service has withdrawn the identity key " + fingerprint);
                // For ProfileKey this also drops the record just set and deletes the key file.
                key.DiscardKey();
            } else {
                key.SetLinkState(ProfileLinkState::Confirmed);
            }
        } else {
            // An answer under another key is no error: the service does not know this key.
            // SetProfile is not called, so an earlier record stays.
            key.SetLinkState(ProfileLinkState::KeyUnknown);
        }
    } catch (const std::exception& error) {
        WriteLogLine(WebLogChannel, "The profile check failed:");
        WriteLogError(WebLogChannel, error);
        key.SetLinkState(ProfileLinkState::CheckFailed);
    }
    // Outside the try block: an exception from the callback reaches the caller and does not turn a
    // finished check into CheckFailed.
    if (onComplete) onComplete();
}

std::shared_ptr<CompletionTask> StartProfileLinkCheck(WebTaskRunner& runner, HttpClientFactory clients,
                                                      std::shared_ptr<ProfileKeyLink> key,
                                                      const WebServiceSettings& settings,
                                                      std::function<void()> onComplete) {
    if (!key) throw ArgumentNullError("key");
    // Set before the task starts; afterwards it could overwrite the result of a quick worker.
    key->SetLinkState(ProfileLinkState::Checking);
    return runner.Start([clients = std::move(clients), key = std::move(key), address = settings.ProfileServiceAddress,
                         cap = settings.MaxProfileAnswerBytes, onComplete = std::move(onComplete)] {
        RunProfileLinkCheck(clients, *key, address, cap, onComplete);
    });
}

} // namespace Veltor
