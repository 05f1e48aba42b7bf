#pragma once

// Offers Names for the whole match when the world's MatchOptionValue holds
// RequiredValue when the entity is made.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/NameProviderConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class OptionPrerequisiteSourceConfig : public ComponentConfig, public NameProviderConfig {
public:
    std::string RequiredValue;
    // The match setting the value belongs to; for the lobby's display.
    std::string Option;
    std::vector<std::string> Names;

    const std::string& OptionName() const noexcept { return Option; }

    // Names, whether or not the option will hold the value.
    std::vector<std::string> ProvidedNames(const EntityDescriptor&) const override { return Names; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
