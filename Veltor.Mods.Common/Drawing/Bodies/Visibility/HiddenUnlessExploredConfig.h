#pragma once

// The rules of an entity drawn only for viewers who have explored (or, in
// the derived configuration, who see) its place: the stances that see it
// regardless, and where the test looks (0 the occupied cells, any one
// suffices; 1 the centre; 2 the terrain below the centre; any other value
// as 1).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class HiddenUnlessExploredConfig : public ComponentConfig {
public:
    int32_t AlwaysVisibleStances = 4;
    int32_t VisibilityTestMode = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
