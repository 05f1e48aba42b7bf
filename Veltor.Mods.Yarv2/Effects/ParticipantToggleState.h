#pragma once

// A component of a participant's entity that keeps one on/off state the
// participant switches by a command of its own (the command toggle button
// shows it lit while it is on). The rules keep it; the interface reads it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Yarv2 {

class ParticipantToggleState {
public:
    virtual ~ParticipantToggleState() = default;
    virtual bool ToggleOn() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantToggleState>("ParticipantToggleState");
        return info;
    }
};

} // namespace Veltor::Yarv2
