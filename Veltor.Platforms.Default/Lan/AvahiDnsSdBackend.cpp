#include "Veltor.Platforms.Default/Lan/AvahiDnsSdBackend.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace Veltor::Platforms {

namespace {

std::string ClientError(AvahiClient* client) { return avahi_strerror(avahi_client_errno(client)); }

DnsSdTxtRecord ReadTxt(AvahiStringList* list) {
    DnsSdTxtRecord txt;
    for (AvahiStringList* item = list; item != nullptr; item = avahi_string_list_get_next(item)) {
        char* key = nullptr;
        char* value = nullptr;
        std::size_t size = 0;
        if (avahi_string_list_get_pair(item, &key, &value, &size) != 0) continue;
        std::optional<std::string> text;
        if (value != nullptr) text = std::string(value, size);
        txt.emplace_back(key, std::move(text));
        avahi_free(key);
        avahi_free(value);
    }
    return txt;
}

class AvahiBrowser final : public DnsSdBrowser {
public:
    AvahiBrowser(AvahiDnsSdBackend& backend, std::string type, DnsSdBrowserHandlers handlers)
        : backend_(backend), type_(std::move(type)), handlers_(std::move(handlers)) {}
    ~AvahiBrowser() override { Cancel(); }

    void Start() override {
        AvahiDnsSdBackend::PollLock lock(backend_.Poll());
        browser_ = avahi_service_browser_new(backend_.Client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, type_.c_str(),
                                             nullptr, static_cast<AvahiLookupFlags>(0), &AvahiBrowser::OnEvent, this);
        if (browser_ == nullptr) handlers_.OnState(DnsSdBrowserState::Failed, ClientError(backend_.Client()));
    }
    void Cancel() override {
        AvahiDnsSdBackend::PollLock lock(backend_.Poll());
        if (browser_ != nullptr) avahi_service_browser_free(browser_);
        browser_ = nullptr;
        // Pending resolutions must not call back into a browser that is gone.
        for (AvahiServiceResolver* resolver : resolvers_) avahi_service_resolver_free(resolver);
        resolvers_.clear();
        cancelled_ = true;
    }

private:
    static void OnEvent(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                        const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* data) {
        auto* self = static_cast<AvahiBrowser*>(data);
        if (self->cancelled_) return;
        switch (event) {
        case AVAHI_BROWSER_NEW:
            // The TXT record comes with the resolution.
            if (AvahiServiceResolver* resolver = avahi_service_resolver_new(
                    self->backend_.Client(), interface, protocol, name, type, domain, AVAHI_PROTO_UNSPEC,
                    static_cast<AvahiLookupFlags>(0), &AvahiBrowser::OnResolved, self))
                self->resolvers_.push_back(resolver);
            break;
        case AVAHI_BROWSER_REMOVE:
            self->handlers_.OnChange(DnsSdBrowseResult{{name, type, domain}, std::nullopt}, std::nullopt);
            break;
        case AVAHI_BROWSER_ALL_FOR_NOW:
            if (!self->ready_) self->handlers_.OnState(DnsSdBrowserState::Ready, "");
            self->ready_ = true;
            break;
        case AVAHI_BROWSER_FAILURE:
            self->handlers_.OnState(DnsSdBrowserState::Failed, ClientError(self->backend_.Client()));
            break;
        default: break;
        }
    }

    static void OnResolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                           const char* name, const char* type, const char* domain, const char*, const AvahiAddress*,
                           uint16_t, AvahiStringList* txt, AvahiLookupResultFlags, void* data) {
        auto* self = static_cast<AvahiBrowser*>(data);
        if (!self->cancelled_ && event == AVAHI_RESOLVER_FOUND)
            self->handlers_.OnChange(std::nullopt, DnsSdBrowseResult{{name, type, domain}, ReadTxt(txt)});
        std::erase(self->resolvers_, resolver);
        avahi_service_resolver_free(resolver);
    }

    AvahiDnsSdBackend& backend_;
    std::string type_;
    DnsSdBrowserHandlers handlers_;
    AvahiServiceBrowser* browser_ = nullptr;
    std::vector<AvahiServiceResolver*> resolvers_;
    bool ready_ = false;
    bool cancelled_ = false;
};

class AvahiListener final : public DnsSdListener {
public:
    AvahiListener(AvahiDnsSdBackend& backend, DnsSdListenerHandlers handlers)
        : backend_(backend), handlers_(std::move(handlers)) {}
    ~AvahiListener() override { Cancel(); }

    void SetAdvertisement(const std::string& instanceName, const std::string& serviceType,
                          const std::vector<std::pair<std::string, std::string>>& txt) override {
        AvahiStringList* list = nullptr;
        for (const auto& [key, value] : txt) {
            // A TXT entry holds at most 255 bytes, and a key has no '='.
            if (key.empty() || key.find('=') != std::string::npos || key.size() + value.size() + 1 > 255) {
                avahi_string_list_free(list);
                throw InvalidOperationError(fmt::format("The TXT record refused the entry {}", key));
            }
            list = avahi_string_list_add_pair(list, key.c_str(), value.c_str());
        }
        AvahiDnsSdBackend::PollLock lock(backend_.Poll());
        if (txt_ != nullptr) avahi_string_list_free(txt_);
        txt_ = list;
        name_ = instanceName;
        type_ = serviceType;
        if (group_ != nullptr) Publish();
    }

    void Start() override {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t length = sizeof(local);
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
            ::listen(socket_, 8) != 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
            handlers_.OnState(DnsSdListenerState::Failed, std::strerror(errno), 0);
            return;
        }
        port_ = ntohs(local.sin_port);
        accepting_ = std::jthread([this](std::stop_token stop) {
            SetCurrentThreadName("lan listener");
            while (!stop.stop_requested()) {
                pollfd waiting{socket_, POLLIN, 0};
                if (::poll(&waiting, 1, 100) <= 0) continue;
                const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection >= 0) handlers_.OnNewConnection(connection);
            }
        });
        AvahiDnsSdBackend::PollLock lock(backend_.Poll());
        group_ = avahi_entry_group_new(backend_.Client(), &AvahiListener::OnGroupState, this);
        if (group_ == nullptr) {
            handlers_.OnState(DnsSdListenerState::Failed, ClientError(backend_.Client()), port_);
            return;
        }
        handlers_.OnState(DnsSdListenerState::Ready, "", port_);
        Publish();
    }

    void Cancel() override {
        {
            AvahiDnsSdBackend::PollLock lock(backend_.Poll());
            cancelled_ = true;
            if (group_ != nullptr) avahi_entry_group_free(group_);
            group_ = nullptr;
            if (txt_ != nullptr) avahi_string_list_free(txt_);
            txt_ = nullptr;
        }
        if (accepting_.joinable()) {
            accepting_.request_stop();
            accepting_.join();
        }
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
    }

private:
    // Under the poll lock.
    void Publish() {
        avahi_entry_group_reset(group_);
        if (avahi_entry_group_add_service_strlst(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                 static_cast<AvahiPublishFlags>(0), name_.c_str(), type_.c_str(),
                                                 nullptr, nullptr, static_cast<uint16_t>(port_), txt_) != 0 ||
            avahi_entry_group_commit(group_) != 0)
            handlers_.OnState(DnsSdListenerState::Failed, ClientError(backend_.Client()), port_);
    }

    static void OnGroupState(AvahiEntryGroup*, AvahiEntryGroupState state, void* data) {
        auto* self = static_cast<AvahiListener*>(data);
        if (self->cancelled_) return;
        const std::string endpoint = fmt::format("{}.{}:{}", self->name_, self->type_, self->port_);
        switch (state) {
        case AVAHI_ENTRY_GROUP_ESTABLISHED: self->handlers_.OnAdvertisedEndpoint(endpoint, true); break;
        case AVAHI_ENTRY_GROUP_COLLISION:
        case AVAHI_ENTRY_GROUP_FAILURE:
            self->handlers_.OnAdvertisedEndpoint(endpoint, false);
            self->handlers_.OnState(DnsSdListenerState::Failed, ClientError(self->backend_.Client()), self->port_);
            break;
        default: break;
        }
    }

    AvahiDnsSdBackend& backend_;
    DnsSdListenerHandlers handlers_;
    AvahiEntryGroup* group_ = nullptr;
    AvahiStringList* txt_ = nullptr;
    std::string name_;
    std::string type_;
    int socket_ = -1;
    int32_t port_ = 0;
    std::jthread accepting_;
    bool cancelled_ = false;
};

} // namespace

AvahiDnsSdBackend::PollLock::PollLock(AvahiThreadedPoll* poll) : poll_(poll) { avahi_threaded_poll_lock(poll_); }
AvahiDnsSdBackend::PollLock::~PollLock() { avahi_threaded_poll_unlock(poll_); }

AvahiDnsSdBackend::AvahiDnsSdBackend() {
    poll_ = avahi_threaded_poll_new();
    if (poll_ == nullptr) throw InvalidOperationError("No Avahi poll loop");
    int error = 0;
    client_ =
        avahi_client_new(avahi_threaded_poll_get(poll_), static_cast<AvahiClientFlags>(0), nullptr, nullptr, &error);
    if (client_ == nullptr) {
        avahi_threaded_poll_free(poll_);
        throw InvalidOperationError(fmt::format("The Avahi daemon cannot be reached: {}", avahi_strerror(error)));
    }
    avahi_threaded_poll_start(poll_);
}

AvahiDnsSdBackend::~AvahiDnsSdBackend() {
    avahi_threaded_poll_stop(poll_);
    avahi_client_free(client_);
    avahi_threaded_poll_free(poll_);
}

std::unique_ptr<DnsSdBrowser> AvahiDnsSdBackend::CreateBrowser(const std::string& serviceType,
                                                               DnsSdBrowserHandlers handlers) {
    return std::make_unique<AvahiBrowser>(*this, serviceType, std::move(handlers));
}

std::unique_ptr<DnsSdListener> AvahiDnsSdBackend::CreateListener(DnsSdListenerHandlers handlers) {
    return std::make_unique<AvahiListener>(*this, std::move(handlers));
}

std::optional<IpEndPoint> AvahiDnsSdBackend::Resolve(const DnsSdService& service) {
    struct Wait {
        std::mutex Lock;
        std::condition_variable Done;
        bool Finished = false;
        std::optional<IpEndPoint> Endpoint;
    };
    auto wait = std::make_shared<Wait>();
    AvahiServiceResolver* resolver = nullptr;
    {
        PollLock lock(poll_);
        resolver = avahi_service_resolver_new(
            client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, service.Name.c_str(), service.Type.c_str(),
            service.Domain.c_str(), AVAHI_PROTO_INET, static_cast<AvahiLookupFlags>(0),
            [](AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char*, const char*,
               const char*, const char*, const AvahiAddress* address, uint16_t port, AvahiStringList*,
               AvahiLookupResultFlags, void* data) {
                auto* waiting = static_cast<Wait*>(data);
                std::lock_guard guard(waiting->Lock);
                if (event == AVAHI_RESOLVER_FOUND && address != nullptr && address->proto == AVAHI_PROTO_INET) {
                    std::array<uint8_t, 4> bytes{};
                    std::memcpy(bytes.data(), &address->data.ipv4.address, 4);
                    waiting->Endpoint = IpEndPoint(IpAddress::V4(bytes), port);
                }
                waiting->Finished = true;
                waiting->Done.notify_all();
            },
            wait.get());
    }
    if (resolver == nullptr) return std::nullopt;
    {
        std::unique_lock guard(wait->Lock);
        wait->Done.wait_for(guard, std::chrono::milliseconds(ResolveTimeoutMilliseconds),
                            [&] { return wait->Finished; });
    }
    PollLock lock(poll_);
    avahi_service_resolver_free(resolver);
    std::lock_guard guard(wait->Lock);
    return wait->Endpoint;
}

} // namespace Veltor::Platforms
