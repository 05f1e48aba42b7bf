#pragma once

// One rule of which targets an entity's automatic targeting counts and how
// much each is worth: the target must have one of the valid types, none of
// the excluded ones, and an owner the entity's owner stands towards in one
// of the valid relations (bits 1 enemy, 2 neutral, 4 ally). Higher
// priorities win.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class TargetPriorityRuleConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultValidTargetTypes[] = {"Ground", "Water", "Air"};

    TargetPriorityRuleConfig();

    TargetTypeSet ValidTargetTypes;
    TargetTypeSet ExcludedTargetTypes;
    int32_t ValidRelations = 7;
    int32_t Priority = 1;

    // The types and the relation of the viewer's owner to the owner pass.
    bool Accepts(const ParticipantObject& viewer, const ParticipantObject& owner, TargetTypeSet types) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
