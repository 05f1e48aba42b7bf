/*
 * Looks up a transformation's target by lower-cased name, in a rule set or through an entity's
 * world, and throws when it is absent.
 */
#include "Veltor.Mods.Common/Commands/Transforms/MorphTargetCheck.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

void RequireMorphTarget(const RuleSet& rules, const std::string& name) {
    // Only the lookup key is lower-cased, so "Tank" is sought as "tank" while the error quotes the
    // name as written.
    if (rules.Descriptors().TryGetValue(AsciiLowerCase(name)) == nullptr)
        throw ContentError(fmt::format("The transformation names '{}', which the rules do not define.", name));
}

void RequireMorphTarget(const SimEntity& entity, const std::string& name) {
    const ReadOnlyLookup* descriptors = entity.World().EntityDescriptors();
    // A world without a descriptor lookup is treated like a missing name.
    if (descriptors == nullptr || descriptors->TryGetValue(AsciiLowerCase(name)) == nullptr)
        throw ContentError(fmt::format("{} turns into '{}', which the rules do not define.", entity.ToString(), name));
}

std::string CreationFactionOf(const SimEntity& entity, const std::string* factionValue) {
    // A null pointer means no faction value; an empty string that is present is still returned.
    // Without an owner the result is empty.
    if (factionValue != nullptr) return *factionValue;
    const ParticipantObject* owner = entity.Owner();
    return owner != nullptr ? owner->FactionName() : std::string();
}

} // namespace Veltor::Common
