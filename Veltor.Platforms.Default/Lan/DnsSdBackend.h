#pragma once

// Local-network service discovery (DNS-SD) as the discovery service uses
// it: a browser of one service type that reports services with their TXT
// records, a listener whose TCP port is advertised under an instance name
// with a TXT record, and the resolution of a found service to an endpoint.
// Backends call the handlers from any thread; the discovery service moves
// them onto its own queue. The Avahi backend is the real one; tests use an
// in-process fake over loopback sockets.

#include "Veltor.Game/Network/Sockets/IpEndPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Platforms {

struct DnsSdService {
    std::string Name;
    std::string Type;
    std::string Domain;
};

// A TXT entry without '=' has no value; one with '=' and nothing after has
// the empty value.
using DnsSdTxtRecord = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct DnsSdBrowseResult {
    DnsSdService Service;
    // None when the service came without a TXT record.
    std::optional<DnsSdTxtRecord> Txt;
};

enum class DnsSdBrowserState : int32_t { Setup = 0, Ready = 1, Failed = 2, Cancelled = 3 };
enum class DnsSdListenerState : int32_t { Setup = 0, Waiting = 1, Ready = 2, Failed = 3, Cancelled = 4 };

struct DnsSdBrowserHandlers {
    std::function<void(DnsSdBrowserState state, const std::string& error)> OnState;
    // One of them may be empty: a service left, came, or changed.
    std::function<void(const std::optional<DnsSdBrowseResult>& removed, const std::optional<DnsSdBrowseResult>& added)>
        OnChange;
};

struct DnsSdListenerHandlers {
    std::function<void(DnsSdListenerState state, const std::string& error, int32_t port)> OnState;
    // A connected socket, now the handler's.
    std::function<void(int socket)> OnNewConnection;
    std::function<void(const std::string& endpoint, bool added)> OnAdvertisedEndpoint;
};

class DnsSdBrowser {
public:
    virtual ~DnsSdBrowser() = default;
    virtual void Start() = 0;
    // No handler runs after Cancel returns.
    virtual void Cancel() = 0;
};

class DnsSdListener {
public:
    virtual ~DnsSdListener() = default;
    // InvalidOperationError naming the key of an entry the record refuses.
    virtual void SetAdvertisement(const std::string& instanceName, const std::string& serviceType,
                                  const std::vector<std::pair<std::string, std::string>>& txt) = 0;
    virtual void Start() = 0;
    virtual void Cancel() = 0;
};

class DnsSdBackend {
public:
    virtual ~DnsSdBackend() = default;
    virtual std::unique_ptr<DnsSdBrowser> CreateBrowser(const std::string& serviceType,
                                                        DnsSdBrowserHandlers handlers) = 0;
    // Null when no listener can be made.
    virtual std::unique_ptr<DnsSdListener> CreateListener(DnsSdListenerHandlers handlers) = 0;
    // Where a found service accepts connections; none when it cannot be
    // resolved.
    virtual std::optional<IpEndPoint> Resolve(const DnsSdService& service) = 0;
};

} // namespace Veltor::Platforms
