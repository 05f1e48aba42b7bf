#pragma once

// The process's one pool of web connections. Clients made here share their
// connections, DNS answers and TLS sessions, so a second request to a host
// reuses the first one's connection. The pool keeps at most 20 connections;
// a pooled connection is reused for at most one minute, and not after one
// minute idle. TLS verification stays on. A client does not own the pool:
// dropping it leaves the pool to the others. The pool lives for the process.

#include "Veltor.Game/Web/CurlHttpClient.h"

#include <memory>

namespace Veltor {

class SharedWebHandler {
public:
    static constexpr int32_t MaxConnections = 20;
    static constexpr int32_t ConnectionLifetimeSeconds = 60;

    // A new client on the shared pool, created on first use.
    static std::unique_ptr<HttpClient> CreateClient(CurlHttpOptions options = {});
    static HttpClientFactory Factory(CurlHttpOptions options = {});
};

} // namespace Veltor
