#include "Veltor.Game/Web/HttpClient.h"

namespace Veltor {

HttpResponse HttpClient::GetWhole(const std::string& address, int64_t maxBodyBytes) {
    HttpResponse response;
    Get(
        address, maxBodyBytes,
        [&](const HttpResponseHead& head) {
            response.Head = head;
            return true;
        },
        [&](std::span<const uint8_t> bytes) { response.Body.insert(response.Body.end(), bytes.begin(), bytes.end()); });
    return response;
}

} // namespace Veltor
