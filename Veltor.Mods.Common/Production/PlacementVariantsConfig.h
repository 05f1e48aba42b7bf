#pragma once

// Other descriptors a placement command may put down in place of this one
// (chosen by number, counted from 1 over every list of the descriptor in
// definition order). Facings, when given, hold one direction per choice
// (the first for this descriptor itself): the one a building placed toward
// some target should face, so that a computer player can pick the variant
// that looks that way.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <vector>
#include <string>

namespace Veltor::Common {

class PlacementVariantsConfig : public ComponentConfig {
public:
    std::vector<std::string> Variants;
    std::vector<TurnAngle> Facings;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
