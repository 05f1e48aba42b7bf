#pragma once

// Fetches a small JSON record with the user's credential and hands one text
// of it to the panel on the game thread, after success and failure alike
// (empty when nothing could be read). The credential comes from an
// environment variable; without one no request is made. It is sent only
// over https, or over http to this machine, as a header of this one request,
// and it is never logged; redirects are not followed, so it never reaches
// another host.
//
// The record is a JSON object whose first member is the entry: an object
// whose second and third members are texts (a name and a display name, say).
// The text is the third when it is not empty, else the second.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class CompletionTask;
class WebTaskRunner;

struct RemoteLabelSettings {
    std::string Address = "http://127.0.0.1:8340/label";
    // The environment variable that holds the credential.
    std::string CredentialVariable = "VELTOR_LABEL_TOKEN";
    std::string Scheme = "Bearer";
    int64_t MaxAnswerBytes = 64 * 1024;
};

class FetchRemoteLabelTask {
public:
    static constexpr std::string_view LogChannel = "web";

    // Called on the game thread with the text; it belongs to the panel.
    using LabelResult = std::function<void(const std::string& text)>;

    // ArgumentNullError without clients or result.
    FetchRemoteLabelTask(HttpClientFactory clients, RemoteLabelSettings settings, LabelResult result);

    // The text of a record (see above); FormatError for any other shape.
    static std::string LabelOfRecord(std::string_view json);
    // https, or http to a loopback address.
    static bool MayCarryCredential(std::string_view address);

    void Run();

    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                 RemoteLabelSettings settings, LabelResult result);

private:
    HttpClientFactory clients_;
    RemoteLabelSettings settings_;
    LabelResult result_;
};

} // namespace Veltor
