#pragma once

// Remembers the entity that created this one (see CreatorLink).
//
//     CreatorLink:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class CreatorLinkConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
