#pragma once

// What the engine asks of HTTP: a GET whose response head is handed over
// first and whose body then arrives in pieces, as it is received. A client
// serves one operation and one request at a time; it is never shared between
// threads. Every failure (no connection, a head cut off or too large, a
// head whose Content-Length cannot be trusted, a cut-off body, a body above
// its cap, an error raised by a callback) is raised from Get; a callback's
// own error is raised as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

struct HttpResponseHead {
    int32_t StatusCode = 0;
    // The content length the server announced, -1 when none.
    int64_t ContentLength = -1;
    // The raw value of the Content-Disposition header, when there is one.
    std::optional<std::string> ContentDisposition;

    bool IsSuccess() const noexcept { return StatusCode >= 200 && StatusCode <= 299; }
};

// What a request carries beyond its address; the defaults make a plain GET.
struct HttpRequestExtras {
    // Sent with this request only, never with the client's later requests.
    std::vector<std::pair<std::string, std::string>> Headers;
    // When set, the request is a POST of these bytes with ContentType.
    std::optional<std::string> Body;
    std::string ContentType = "application/octet-stream";
};

// A whole response, for answers that are read once they are complete.
struct HttpResponse {
    HttpResponseHead Head;
    std::vector<uint8_t> Body;

    // The body's bytes as text (no check of the encoding).
    std::string_view BodyText() const noexcept { return {reinterpret_cast<const char*>(Body.data()), Body.size()}; }
};

class HttpClient {
public:
    // Called once with the head; returning false ends the request there
    // (no body is read, Get returns normally).
    using HeadHandler = std::function<bool(const HttpResponseHead& head)>;
    // Called for each received piece of the body.
    using BodyHandler = std::function<void(std::span<const uint8_t> bytes)>;

    virtual ~HttpClient() = default;

    // IoError when the request fails or the body grows beyond maxBodyBytes.
    virtual void Get(const std::string& address, int64_t maxBodyBytes, const HeadHandler& onHead,
                     const BodyHandler& onBody) = 0;

    // As Get, with headers or a body. A client that cannot send them raises
    // NotSupportedError for a request that has any.
    virtual void Send(const std::string& address, const HttpRequestExtras& extras, int64_t maxBodyBytes,
                      const HeadHandler& onHead, const BodyHandler& onBody);

    // The whole response, body included, whatever its status.
    HttpResponse GetWhole(const std::string& address, int64_t maxBodyBytes);
    HttpResponse SendWhole(const std::string& address, const HttpRequestExtras& extras, int64_t maxBodyBytes);

protected:
    HttpClient() = default;
};

// Makes a fresh client for each operation.
using HttpClientFactory = std::function<std::unique_ptr<HttpClient>()>;

} // namespace Veltor
