#pragma once

// Put on the world descriptor, gives the world its SelectionSet. No settings.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class SelectionSetConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
