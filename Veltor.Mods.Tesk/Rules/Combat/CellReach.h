#pragma once

// See CellReachConfig.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Tesk/Rules/Combat/ReachComponent.h"

namespace Veltor::Tesk {

class CellReach final : public Object, public ReachComponent {
public:
    // False for a target of no valid kind or an entity without a position.
    bool CanActOn(const SimEntity& entity, const CommandTarget& target) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
