#pragma once

// Lets the entity's Concealment show the others another owner and look
// (see ApparentOwner). No fields of its own.
//
//     ApparentOwner:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class ApparentOwnerConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
