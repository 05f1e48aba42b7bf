/*
 * Answers both target tests with a set overlap: one shared kind is enough, and the subject, the
 * modifiers and the string argument play no part.
 */
#include "Veltor.Mods.Common/Orders/TargetKindRule.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

bool TargetKindRule::CanTargetEntity(const SimEntity&, const SimEntity& target, int32_t, std::string&) {
    return targetKinds_.Overlaps(target.AllTargetTypes());
}

bool TargetKindRule::CanTargetFrozenImage(const SimEntity&, const FrozenImage& image, int32_t, std::string&) {
    return targetKinds_.Overlaps(image.TargetTypes());
}

} // namespace Veltor::Common
