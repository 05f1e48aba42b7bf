#pragma once

// The rules of an entity that drives over what it can crush while it is
// idle: the crush classes it crushes, how far it looks, the pause between
// searches and whose entities it may crush (relationship bits: 1 enemy,
// 2 neutral, 4 ally). A maximum pause below the minimum is refused when the
// rules are loaded, so that no search can fail mid-tick.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"

#include <cstdint>

namespace Veltor::Common {

class CrushSeekerConfig : public ConditionalComponentConfig {
public:
    CrushClassSet CrushKinds;
    WorldLength SeekRadius{5120};
    // The pause is drawn from MinSeekDelay..MaxSeekDelay-1.
    int32_t MinSeekDelay = 10;
    int32_t MaxSeekDelay = 15;
    int32_t VictimRelations = 7;

    // ContentError naming both delays when the maximum is below the minimum.
    void CheckSeekDelays() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
