#pragma once

// A participant told by scripts to build entity types on the production
// queues of its own entity, one queue per queue type, as its production
// commands would, with a script function called once all of them are out.
// A queue type waits on one batch at a time.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Support/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ScriptValue;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class ProducibleConfig;

class ParticipantProductionGroup final : public ParticipantScriptProperties {
public:
    // The queues enabled now are the ones it uses. NullReferenceError
    // without an own entity, ScriptError when that has no script hooks.
    ParticipantProductionGroup(ScriptContext& context, ParticipantObject& participant);
    ~ParticipantProductionGroup() override;
    static std::unique_ptr<ParticipantProductionGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Orders one of each type, in order (repeats included), on the queue of
    // its queue type; false, ordering nothing, for an empty list, or when a
    // queue type has no queue, waits on a batch or holds anything. The
    // callback (when a function) gets the produced entities still alive
    // once as many of the participant's entities of those queue types came
    // out as were ordered. ScriptError, ordering nothing, for a type the
    // rules do not define or cannot build.
    bool BuildTypes(const std::vector<std::string>& types, const ScriptValue& callback);
    // True without a queue of the type's queue type, while that waits on a
    // batch, or while it holds anything.
    bool IsBuilding(const std::string& type) const;
    const ProducibleConfig& BuildableSettingsOf(const std::string& type) const;
    // Whether a batch waits on the queue type.
    bool IsPending(const std::string& queueType) const;

private:
    struct State;

    std::shared_ptr<State> state_;
    std::weak_ptr<SimEntity> own_;
    EventHandlerId handler_ = 0;
};

} // namespace Veltor::Common
