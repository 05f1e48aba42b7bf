#pragma once

// As HiddenUnlessExploredConfig, for an entity drawn only for viewers who
// see its place now.

#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExploredConfig.h"

namespace Veltor::Common {

class HiddenUnlessVisibleConfig : public HiddenUnlessExploredConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
