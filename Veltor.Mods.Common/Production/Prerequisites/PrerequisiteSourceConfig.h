#pragma once

// Makes an entity offer a prerequisite name to its owner while it is enabled,
// of an allowed faction and (when Required is given) its owner met Required
// the last time it was refreshed.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/NameProviderConfig.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class PrerequisiteSourceConfig : public ConditionalComponentConfig, public NameProviderConfig {
public:
    // None or empty: the entity's type name.
    std::optional<std::string> Name;
    std::vector<std::string> Required;
    // Empty: every faction.
    std::set<std::string> Factions;
    // Take the new owner's faction on an owner change.
    bool FactionFollowsOwner = false;

    // Name, or the descriptor's name without one.
    std::vector<std::string> ProvidedNames(const EntityDescriptor& descriptor) const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
