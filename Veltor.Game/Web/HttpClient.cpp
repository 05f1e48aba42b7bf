/*
 * The whole-response calls are built on the streaming ones: GetWhole passes empty extras to
 * SendWhole, which collects the pieces delivered by the virtual Send. The base Send forwards to
 * Get, so a client that implements only Get still serves GetWhole.
 */
#include "Veltor.Game/Web/HttpClient.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

void HttpClient::Send(const std::string& address, const HttpRequestExtras& extras, int64_t maxBodyBytes,
                      const HeadHandler& onHead, const BodyHandler& onBody) {
    if (!extras.Headers.empty() || extras.Body.has_value())
        throw NotSupportedError("This HTTP client sends no headers or bodies.");
    Get(address, maxBodyBytes, onHead, onBody);
}

HttpResponse HttpClient::GetWhole(const std::string& address, int64_t maxBodyBytes) {
    return SendWhole(address, {}, maxBodyBytes);
}

HttpResponse HttpClient::SendWhole(const std::string& address, const HttpRequestExtras& extras, int64_t maxBodyBytes) {
    HttpResponse response;
    Send(
        address, extras, maxBodyBytes,
        [&](const HttpResponseHead& head) {
            response.Head = head;
            // Accepting every head keeps error bodies too, so callers must check IsSuccess
            // themselves.
            return true;
        },
        [&](std::span<const uint8_t> bytes) { response.Body.insert(response.Body.end(), bytes.begin(), bytes.end()); });
    return response;
}

} // namespace Veltor
