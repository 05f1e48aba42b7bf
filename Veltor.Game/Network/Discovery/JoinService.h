#pragma once

// A component registered at run time (by a platform layer or a plug-in)
// that turns short join codes into where a host can be reached. The engine
// reaches it only through ServiceFacade. What the state value and the
// queries mean is settled between the service and the screens that use it;
// the engine passes their values through as they are (an empty std::any is
// "none").

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Veltor {

class JoinService : public Object, public Disposable {
public:
    // The service's change notification: what it offers has changed.
    virtual EventHandlerId AddChangeHandler(std::function<void()> handler) = 0;
    virtual void RemoveChangeHandler(EventHandlerId id) = 0;

    virtual std::any StateValue() = 0;
    virtual std::any QueryA() = 0;
    virtual std::any QueryB() = 0;
    virtual std::any QueryC(const std::any& value, int32_t number) = 0;
    virtual std::any QueryD(const std::any& value) = 0;
    virtual std::any QueryE() = 0;
    virtual std::any QueryF() = 0;
    virtual std::any QueryG() = 0;

    // The endpoints the code stands for; false when the service cannot tell.
    virtual bool TryResolve(const std::string& code, std::optional<EndpointList>& endpoints) = 0;

    static const TypeInfo& StaticType();
};

} // namespace Veltor
