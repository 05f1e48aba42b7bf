#pragma once

// The rules of a ranged sight source that registers only with participants
// whose stance, seen from the entity's owner, lies within ValidRelations
// (1 enemy, 2 neutral, 4 ally; by default enemies and neutrals), over a
// range scaled by the entity's range modifiers.

#include "Veltor.Mods.Common/Visibility/RangedVisibilitySourceConfig.h"

namespace Veltor::Common {

class RelationVisibilitySourceConfig : public RangedVisibilitySourceConfig {
public:
    int32_t ValidRelations = 3;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
