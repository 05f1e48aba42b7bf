/*
 * Forwards service discovery to an Avahi backend that is created by the first browse, listen or
 * resolve call.
 */
#include "Veltor.iOS/Engine/DeferredDnsSdBackend.h"

#include "Veltor.Platforms.Default/Lan/AvahiDnsSdBackend.h"

namespace Veltor::iOS {

Platforms::DnsSdBackend& DeferredDnsSdBackend::Backend() {
    std::lock_guard lock(lock_);
    if (!backend_) backend_ = std::make_unique<Platforms::AvahiDnsSdBackend>();
    // The reference may be used after the lock is released, because backend_ is never replaced
    // once it is set.
    return *backend_;
}

std::unique_ptr<Platforms::DnsSdBrowser> DeferredDnsSdBackend::CreateBrowser(const std::string& serviceType,
                                                                             Platforms::DnsSdBrowserHandlers handlers) {
    return Backend().CreateBrowser(serviceType, std::move(handlers));
}

std::unique_ptr<Platforms::DnsSdListener>
DeferredDnsSdBackend::CreateListener(Platforms::DnsSdListenerHandlers handlers) {
    return Backend().CreateListener(std::move(handlers));
}

std::optional<IpEndPoint> DeferredDnsSdBackend::Resolve(const Platforms::DnsSdService& service) {
    return Backend().Resolve(service);
}

// Asks without creating: it goes past Backend(), which would make the backend just by being
// called.
bool DeferredDnsSdBackend::IsConnected() const {
    std::lock_guard lock(lock_);
    return backend_ != nullptr;
}

} // namespace Veltor::iOS
