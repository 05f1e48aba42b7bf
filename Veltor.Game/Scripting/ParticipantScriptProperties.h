#pragma once

// The base of the rules' participant binding classes: each derived class is
// described with a public constructor (ScriptContext&, ParticipantObject&)
// and its script members; RequiresComponentMarker names components of the
// participant entity's descriptor.

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class ParticipantObject;
class ScriptContext;

class ParticipantScriptProperties : public Object {
public:
    ParticipantScriptProperties(ScriptContext& context, ParticipantObject& participant)
        : context_(&context), participant_(&participant) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    ScriptContext& Context() const noexcept { return *context_; }
    ParticipantObject& Participant() const noexcept { return *participant_; }

private:
    ScriptContext* context_;
    ParticipantObject* participant_;
};

} // namespace Veltor
