#pragma once

// Whether a participant is allied with another, for scripts.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class AllianceGroup final : public ParticipantScriptProperties {
public:
    AllianceGroup(ScriptContext& context, ParticipantObject& participant)
        : ParticipantScriptProperties(context, participant) {}
    static std::unique_ptr<AllianceGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // False for nil.
    bool IsAlliedWith(ParticipantObject* other) const;
};

} // namespace Veltor::Common
