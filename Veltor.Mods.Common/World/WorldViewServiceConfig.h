#pragma once

// Put on the world descriptor, gives the world its WorldViewService: whose
// view of the match is shown and in which mode. Enabled decides whether
// the user may choose (the view choice panel shows only then).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class WorldViewServiceConfig final : public ComponentConfig {
public:
    bool Enabled = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
