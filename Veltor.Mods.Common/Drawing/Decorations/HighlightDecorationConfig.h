#pragma once

// Lets an entity be highlighted by the aiming modes that pick it out: its
// selection brackets drawn in the colour the mode asks for.
//
//     HighlightDecoration:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class HighlightDecorationConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
