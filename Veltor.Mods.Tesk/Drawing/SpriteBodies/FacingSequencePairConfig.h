#pragma once

// A facing body that shows one pair of sequences while the entity faces
// the first half turn and another pair for the second half: the primary
// sequence on the body itself, the secondary one on a second animation
// drawn just behind it.
//
//     FacingSequencePair:
//         PrimaryLow: turret-left
//         PrimaryHigh: turret-right
//         SecondaryLow: shadow-left
//         SecondaryHigh: shadow-right

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"

#include <string>

namespace Veltor::Tesk {

class FacingSequencePairConfig : public Common::FacingBodyAnimationConfig {
public:
    // Another body of the entity that the pair keeps in step; empty for none.
    std::string Body;
    std::string PrimaryLow;
    std::string PrimaryHigh;
    std::string SecondaryLow;
    std::string SecondaryHigh;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
