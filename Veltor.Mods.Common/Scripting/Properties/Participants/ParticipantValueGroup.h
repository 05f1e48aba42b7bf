#pragma once

// The counter of a participant's own entity, read and written by scripts.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ParticipantCounter;

class ParticipantValueGroup final : public ParticipantScriptProperties {
public:
    // NullReferenceError for a participant whose own entity keeps no counter.
    ParticipantValueGroup(ScriptContext& context, ParticipantObject& participant);
    static std::unique_ptr<ParticipantValueGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t Value() const;
    void SetValue(int32_t value);

private:
    ParticipantCounter* counter_;
};

} // namespace Veltor::Common
