/*
 * Keeps the one registered JoinService in a process-wide FacadeState and forwards calls to it.
 * Register swaps service and subscription together and routes the service's notification into
 * RaiseChanged, which runs the handlers of Changed; these belong to the facade and so survive a
 * change of service. The link functions are pure text work: FormatLink escapes a code and
 * TryParseLink undoes it.
 */
#include "Veltor.Game/Network/Discovery/ServiceFacade.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <mutex>

namespace Veltor {

namespace {

// Lock guards Service and Subscription, which belong together: the id has a meaning only for the
// service that issued it. Changed is used without this lock.
struct FacadeState {
    Event<> Changed;
    std::mutex Lock;
    std::shared_ptr<JoinService> Service;
    // The facade's own handler on the service's notification.
    EventHandlerId Subscription = 0;

    FacadeState() {
        Changed.Add([] {});
    }
};

FacadeState& ServiceFacadeState() {
    static FacadeState state;
    return state;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Every well-formed %XX decoded; a '%' without two hex digits stays as it
// is. A text whose decoded bytes are not UTF-8 is returned unchanged, so the
// result is always well-formed text.
std::string UnescapeDataString(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the '%'. In "%41" the digits give 4 * 16 + 1 = 65, 'A'; in
        // "%4" the percent sign is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    if (!IsValidUtf8(decoded)) return std::string(text);
    return decoded;
}

} // namespace

const std::any& ServiceFacade::DefaultStateValue() {
    static const std::any value = int32_t{0};
    return value;
}

EventHandlerId ServiceFacade::AddChangedHandler(std::function<void()> handler) {
    return ServiceFacadeState().Changed.Add(std::move(handler));
}

bool ServiceFacade::RemoveChangedHandler(EventHandlerId id) { return ServiceFacadeState().Changed.Remove(id); }

void ServiceFacade::RaiseChanged() { ServiceFacadeState().Changed.Raise(); }

void ServiceFacade::Register(std::shared_ptr<JoinService> service) {
    FacadeState& state = ServiceFacadeState();
    std::shared_ptr<JoinService> previous;
    EventHandlerId previousSubscription = 0;
    {
        std::lock_guard lock(state.Lock);
        previous = std::move(state.Service);
        previousSubscription = state.Subscription;
        state.Service = std::move(service);
        // Stored under the same lock, so the next Register finds the id that goes with this
        // service.
        state.Subscription = state.Service ? state.Service->AddChangeHandler(&ServiceFacade::RaiseChanged) : 0;
    }
    // The old service stays subscribed up to here, so for a moment both may raise Changed. It is
    // unsubscribed with its own id before it is disposed.
    if (previous) {
        previous->RemoveChangeHandler(previousSubscription);
        previous->Dispose();
    }
}

void ServiceFacade::Unregister() { Register(nullptr); }

std::shared_ptr<JoinService> ServiceFacade::Current() {
    FacadeState& state = ServiceFacadeState();
    std::lock_guard lock(state.Lock);
    return state.Service;
}

std::any ServiceFacade::GetStateValue() {
    FacadeState& state = ServiceFacadeState();
    std::lock_guard lock(state.Lock);
    if (state.Service) {
        std::any value = state.Service->StateValue();
        // An empty value counts as no answer, so callers get a filled std::any either way.
        if (value.has_value()) return value;
    }
    return DefaultStateValue();
}

std::any ServiceFacade::QueryA() {
    // The local shared_ptr keeps the service object from being destroyed during the call, even
    // when Register replaces it meanwhile; the other queries do the same.
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryA() : std::any();
}

std::any ServiceFacade::QueryB() {
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryB() : std::any();
}

std::any ServiceFacade::QueryC(const std::any& value, int32_t number) {
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryC(value, number) : std::any();
}

std::any ServiceFacade::QueryD(const std::any& value) {
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryD(value) : std::any();
}

std::any ServiceFacade::QueryE() {
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryE() : std::any();
}

std::any ServiceFacade::QueryF() {
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryF() : std::any();
}

std::any ServiceFacade::QueryG() {
    std::shared_ptr<JoinService> service = Current();
    return service ? service->QueryG() : std::any();
}

bool ServiceFacade::TryResolve(const std::string& code, std::optional<EndpointList>& endpoints) {
    // Without a service the caller must not be left with the endpoints of an earlier call.
    endpoints.reset();
    std::shared_ptr<JoinService> service = Current();
    if (!service) return false;
    return service->TryResolve(code, endpoints);
}

std::string ServiceFacade::FormatLink(std::string_view code) {
    if (code.empty()) throw ArgumentError("A join link needs a code.", "code");
    std::string link(LinkPrefix);
    for (char c : code) {
        // Escaping works on single bytes: a space becomes %20 and é, two bytes in UTF-8, becomes
        // %C3%A9. The percent sign itself becomes %25, so TryParseLink gives a valid UTF-8 code
        // back unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
            link.push_back(c);
        else
            link += fmt::format("%{:02X}", byte);
    }
    return link;
}

bool ServiceFacade::TryParseLink(std::string_view text, std::string& code) {
    code.clear();
    if (text.size() < LinkPrefix.size() || !AsciiEqualsIgnoringCase(text.substr(0, LinkPrefix.size()), LinkPrefix))
        return false;
    code = UnescapeDataString(text.substr(LinkPrefix.size()));
    // The bare prefix matches but carries no code, so it is refused.
    return !code.empty();
}

std::string ServiceFacade::DescribeService() {
    std::shared_ptr<JoinService> service = Current();
    if (!service) return "No join service is registered.";
    return fmt::format("Join service: {}", service->Type().Name());
}

} // namespace Veltor
