#pragma once

// The rules of a component that lets the participants whose stance, seen
// from the entity's owner, lies within ValidRelations (by default the
// owner and its allies) see the cells within Range of the entity, a range
// scaled by the entity's range modifiers:
//
//     RangeVisibilitySourceComponent:
//         Range: 5c0
//         ValidRelations: 7

#include "Veltor.Mods.Common/Visibility/RelationVisibilitySourceConfig.h"

namespace Veltor::Common {

class RangeVisibilitySourceComponentConfig final : public RelationVisibilitySourceConfig {
public:
    RangeVisibilitySourceComponentConfig() { ValidRelations = 4; }

    // The entity's sight when set, a plain reveal when clear.
    bool VisionKind = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
