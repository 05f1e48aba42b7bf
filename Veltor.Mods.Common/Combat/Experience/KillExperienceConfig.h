#pragma once

// The experience an entity is worth to whoever kills it: the killer gains
// it (through its ExperienceLevels), the killer's participant a share (its
// ParticipantExperience), when the killer's owner stands in one of the
// ValidRelations toward the victim's owner.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class KillExperienceConfig : public ComponentConfig {
public:
    // Negative: the entity's value (0 when its kind has none).
    int32_t ExperienceValue = -1;
    // Relation bits (1 enemy, 2 neutral, 4 ally) that earn experience.
    int32_t ValidRelations = 3;
    // Applied to what the killer gains, after its own gain modifiers.
    int32_t AttackerPercent = 10000;
    // The share credited to the killer's participant.
    int32_t ParticipantPercent = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
