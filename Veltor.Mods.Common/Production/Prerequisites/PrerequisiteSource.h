#pragma once

// Offers its configured name (see PrerequisiteSourceConfig). Whether it is
// active is decided only when it is refreshed: at creation, on an owner
// change and when it is enabled or disabled; a later change of the
// prerequisites it requires leaves it as it is.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteProvider.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"

#include <string>
#include <vector>

namespace Veltor {
class EntityInitContext;
class ParticipantObject;
}

namespace Veltor::Common {

class PrerequisiteRegistry;

class PrerequisiteSource final : public ConditionalComponent, public PrerequisiteProvider, public OwnerChangedListener {
public:
    PrerequisiteSource(EntityInitContext& context, const PrerequisiteSourceConfig* config);

    std::span<const std::string> OfferedNames() const override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void Refresh();

    PrerequisiteRegistry* Registry() const noexcept { return registry_; }
    const std::string& Faction() const noexcept { return faction_; }
    bool IsActive() const noexcept { return active_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void RefreshAndTell(SimEntity& entity);

    const PrerequisiteSourceConfig* config_;
    std::vector<std::string> names_;
    PrerequisiteRegistry* registry_ = nullptr;
    std::string faction_;
    bool active_ = false;
};

} // namespace Veltor::Common
