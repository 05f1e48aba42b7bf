#pragma once

// Sends an idle entity back to the entity that made it (named by its
// ParentEntityInit) when that one takes returning entities (a BerthHost).
//
//     ParentReturn:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class ParentReturnConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
