#pragma once

// Scripts admit participants to what an entity hosts, or dismiss them.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor {
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Common {

class ParticipantListComponent;

class ParticipantAdmissionGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a participant list.
    ParticipantAdmissionGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ParticipantAdmissionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Without a participant, the entity's owner (nothing for an entity that
    // has none). Admitting one already listed does nothing; dismissing
    // does nothing unless the list allows dismissal and lists it.
    void Admit(ParticipantObject* participant);
    void Dismiss(ParticipantObject* participant);

private:
    ParticipantObject* Subject(ParticipantObject* participant) const;

    ParticipantListComponent* list_;
};

} // namespace Veltor::Common
