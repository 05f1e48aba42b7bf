#pragma once

// Gives the world entity its timed highlight list.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class TimedHighlightListConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
