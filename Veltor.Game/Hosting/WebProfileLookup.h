#pragma once

// The game host's profile lookup over the profile service: each joining
// client's claim is checked on a web worker, and the host hears the outcome
// once, with the profile id and the verified fingerprint or with none.

#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <string>

namespace Veltor {

class WebTaskRunner;

// `runner` must outlive every lookup it starts (the host stops them by
// ending first).
Server::ProfileLookup MakeWebProfileLookup(WebTaskRunner& runner, HttpClientFactory clients, std::string baseAddress,
                                           int64_t maxAnswerBytes);

} // namespace Veltor
