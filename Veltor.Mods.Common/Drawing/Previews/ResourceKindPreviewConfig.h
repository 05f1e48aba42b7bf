#pragma once

// The configuration of a ResourceKindPreview: the resource kind it shows.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class ResourceKindPreviewConfig final : public ComponentConfig {
public:
    std::string Kind;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
