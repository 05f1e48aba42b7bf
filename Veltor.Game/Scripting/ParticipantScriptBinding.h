#pragma once

// The script members of one participant: those of the context's
// participant binding classes.

#include "Veltor.Game/Scripting/ScriptBinding.h"
#include "Veltor.Game/Simulation/ScriptWrapper.h"

namespace Veltor {

class ParticipantObject;

class ParticipantScriptBinding : public ScriptBinding, public ScriptWrapper {
public:
    ParticipantScriptBinding(ScriptContext& context, ParticipantObject& participant);

    ParticipantObject& Participant() const noexcept { return *participant_; }

protected:
    std::string MissingMemberText(std::string_view name) const override;
    std::string DuplicateMemberText(std::string_view name) const override;

private:
    ParticipantObject* participant_;
    std::vector<std::shared_ptr<Object>> instances_;
};

} // namespace Veltor
