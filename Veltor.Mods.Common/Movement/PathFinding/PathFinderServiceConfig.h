#pragma once

// The world's path finder: put on the world descriptor, it makes the
// world's PathFinderService. It has no settings.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class PathFinderServiceConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
