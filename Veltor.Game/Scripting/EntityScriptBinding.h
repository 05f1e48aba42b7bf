#pragma once

// The script members of one entity: those of the entity binding classes
// that apply to its descriptor. Built on first use; once the entity is
// destroyed only the classes marked UsableWhenDestroyedMarker keep theirs.

#include "Veltor.Game/Scripting/ScriptBinding.h"
#include "Veltor.Game/Simulation/ScriptWrapper.h"

namespace Veltor {

class SimEntity;

class EntityScriptBinding : public ScriptBinding, public ScriptWrapper {
public:
    EntityScriptBinding(ScriptContext& context, SimEntity& entity);

    SimEntity& Entity() const noexcept { return *entity_; }
    void OnEntityDestroyed() override;

protected:
    std::string MissingMemberText(std::string_view name) const override;
    std::string DuplicateMemberText(std::string_view name) const override;

private:
    SimEntity* entity_;
    std::vector<std::shared_ptr<Object>> instances_;
};

} // namespace Veltor
