#pragma once

// An entity's animated body as the simulation asks it for a sequence: the
// name its settings give the body, and a named sequence played once, after
// which the body goes back to its loop and tells `after` (null allowed).
// The animated bodies of the drawing side implement it, so that the rules
// play a body's sequences without including the drawing side.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class BodySequencePlayer {
public:
    using Callback = std::function<void()>;

    virtual ~BodySequencePlayer() = default;
    virtual const std::string& BodyName() const = 0;
    virtual void PlayOnceThen(SimEntity& entity, std::string_view name, Callback after) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BodySequencePlayer>("BodySequencePlayer");
        return info;
    }

protected:
    BodySequencePlayer() = default;
    BodySequencePlayer(const BodySequencePlayer&) = default;
    BodySequencePlayer& operator=(const BodySequencePlayer&) = default;
};

} // namespace Veltor::Common
