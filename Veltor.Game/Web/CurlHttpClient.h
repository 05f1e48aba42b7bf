#pragma once

// HttpClient over libcurl. Only http and https are spoken; redirects are not
// followed (a redirect is an answer like any other); certificates and host
// names are verified on https.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>

namespace Veltor {

struct CurlHttpOptions {
    int32_t ConnectTimeoutMilliseconds = 10000;
    // For the whole request, body included; 0 for none.
    int32_t TimeoutMilliseconds = 60000;
    // A libcurl share handle (CURLSH*) whose connection pool, DNS cache and
    // TLS sessions the client uses; not owned. None: the client's own.
    void* Share = nullptr;
    // Pooled connections older than this, or idle for longer, are not
    // reused; 0 keeps libcurl's defaults.
    int32_t ConnectionLifetimeSeconds = 0;
    // Most connections kept in the pool; 0 keeps libcurl's default.
    int32_t MaxPooledConnections = 0;
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& address, int64_t maxBodyBytes, const HeadHandler& onHead,
             const BodyHandler& onBody) override;
    void Send(const std::string& address, const HttpRequestExtras& extras, int64_t maxBodyBytes,
              const HeadHandler& onHead, const BodyHandler& onBody) override;

    static HttpClientFactory Factory(CurlHttpOptions options = {});
    // libcurl's process-wide set-up, once; every client does it itself.
    static void InitialiseLibrary();

private:
    CurlHttpOptions options_;
    void* handle_;
};

} // namespace Veltor
