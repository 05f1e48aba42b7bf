#pragma once

// Service discovery that reaches the system's daemon only when it is first
// used: with browsing and advertising off (the default), the application
// never connects to it.

#include "Veltor.Platforms.Default/Lan/DnsSdBackend.h"

#include <memory>
#include <mutex>

namespace Veltor::iOS {

class DeferredDnsSdBackend final : public Platforms::DnsSdBackend {
public:
    std::unique_ptr<Platforms::DnsSdBrowser> CreateBrowser(const std::string& serviceType,
                                                           Platforms::DnsSdBrowserHandlers handlers) override;
    std::unique_ptr<Platforms::DnsSdListener> CreateListener(Platforms::DnsSdListenerHandlers handlers) override;
    std::optional<IpEndPoint> Resolve(const Platforms::DnsSdService& service) override;
    bool IsConnected() const;

private:
    Platforms::DnsSdBackend& Backend();

    mutable std::mutex lock_;
    std::unique_ptr<Platforms::DnsSdBackend> backend_;
};

} // namespace Veltor::iOS
