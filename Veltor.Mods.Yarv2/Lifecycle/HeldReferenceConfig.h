#pragma once

// A holder of one reference that other rules set and read.
//
//     HeldReference:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class HeldReferenceConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
