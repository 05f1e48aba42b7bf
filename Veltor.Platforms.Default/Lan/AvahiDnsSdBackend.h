#pragma once

// Service discovery through the system's Avahi daemon: browsing resolves
// each found service for its TXT record, and a listener is a TCP socket on
// an ephemeral port that an entry group publishes under the instance name.
// Avahi runs its callbacks on its own poll thread.

#include "Veltor.Platforms.Default/Lan/DnsSdBackend.h"

#include <memory>

struct AvahiClient;
struct AvahiThreadedPoll;

namespace Veltor::Platforms {

class AvahiDnsSdBackend final : public DnsSdBackend {
public:
    static constexpr int32_t ResolveTimeoutMilliseconds = 5000;

    // InvalidOperationError when the daemon cannot be reached.
    AvahiDnsSdBackend();
    ~AvahiDnsSdBackend() override;
    AvahiDnsSdBackend(const AvahiDnsSdBackend&) = delete;
    AvahiDnsSdBackend& operator=(const AvahiDnsSdBackend&) = delete;

    std::unique_ptr<DnsSdBrowser> CreateBrowser(const std::string& serviceType, DnsSdBrowserHandlers handlers) override;
    std::unique_ptr<DnsSdListener> CreateListener(DnsSdListenerHandlers handlers) override;
    std::optional<IpEndPoint> Resolve(const DnsSdService& service) override;

    // The poll's lock, held around every call into the client.
    class PollLock {
    public:
        explicit PollLock(AvahiThreadedPoll* poll);
        ~PollLock();
        PollLock(const PollLock&) = delete;
        PollLock& operator=(const PollLock&) = delete;

    private:
        AvahiThreadedPoll* poll_;
    };

    AvahiClient* Client() const { return client_; }
    AvahiThreadedPoll* Poll() const { return poll_; }

private:
    AvahiThreadedPoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
};

} // namespace Veltor::Platforms
