#pragma once

// The global table through which map scripts find the match's
// participants: by internal name, or all of them through a filter.

#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ScriptParticipantGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptParticipantGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptParticipantGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The first participant of the world's list with that internal name
    // (exact match), or nil.
    ParticipantObject* ParticipantByName(const std::string& internalName) const;
    // The world's participants, in list order, that the filter accepts.
    std::vector<ParticipantObject*> Participants(const ScriptValue& filter) const;
};

} // namespace Veltor::Common
