#pragma once

// Drops a carrier's passengers one by one near a target cell. The carrier
// must have a cargo hold: a descriptor without one is refused when the
// rules are loaded.
//
//     EventSourceComponent:
//         DropSound: chute
//         DropRange: 3072

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class EventSourceComponentConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string DropSound;
    WorldLength DropRange{4096};
    // Ticks between two range checks, and so between two drops.
    int32_t DropInterval = 5;

    // ContentError naming the descriptor when it has no CargoHoldConfig.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
