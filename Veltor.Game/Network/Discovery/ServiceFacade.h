#pragma once

// The engine's one door to the join service: at most one JoinService is
// registered at a time, calls are forwarded to it (or answered with "none"
// when nothing is registered), its change notification is raised again as
// Changed, and a join code travels as a join link ("veltor-join:" and the
// percent-escaped code) that EndpointList::TryParse recognises.
//
// The service is read and replaced under one lock; forwarded calls run
// outside it, on the caller's thread, so a slow service never blocks a
// registration. Errors the service raises reach the caller.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Discovery/JoinService.h"
#include "Veltor.Game/Support/Event.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class ServiceFacade {
public:
    static constexpr std::string_view LinkPrefix = "veltor-join:";

    // What GetStateValue gives when no service tells: int32_t 0.
    static const std::any& DefaultStateValue();

    // Raised, on the service's thread, when the registered service reports
    // a change. Never empty: it starts with a handler that does nothing.
    static EventHandlerId AddChangedHandler(std::function<void()> handler);
    static bool RemoveChangedHandler(EventHandlerId id);
    static void RaiseChanged();

    // Replaces the registered service (none unregisters); the one replaced
    // is unsubscribed and disposed, outside the lock.
    static void Register(std::shared_ptr<JoinService> service);
    static void Unregister();
    static std::shared_ptr<JoinService> Current();

    static std::any GetStateValue();
    static std::any QueryA();
    static std::any QueryB();
    static std::any QueryC(const std::any& value, int32_t number);
    static std::any QueryD(const std::any& value);
    static std::any QueryE();
    static std::any QueryF();
    static std::any QueryG();

    // False when no service is registered or it cannot resolve the code.
    static bool TryResolve(const std::string& code, std::optional<EndpointList>& endpoints);

    // The link of a code: ArgumentError for an empty code. Every byte
    // outside the URI unreserved set (letters, digits, '-', '.', '_', '~')
    // is percent-escaped.
    static std::string FormatLink(std::string_view code);
    // The code of a link: the prefix is matched ignoring letter case, the
    // rest unescaped; false for another text or an empty code.
    static bool TryParseLink(std::string_view text, std::string& code);

    // The registered service's type name, for diagnostics.
    static std::string DescribeService();
};

} // namespace Veltor
