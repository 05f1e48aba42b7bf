#pragma once

// An overlay of its own image that plays three sequences in a row when
// damage of the listed kinds (any, with none listed) leaves the entity in a
// damage state from MinDamageState to MaxDamageState; drawn only while
// they play. A non-zero Offset needs a model frame in the descriptor.
//
//     DamageOverlay:
//         Image: smoke
//         Sequence: idle
//         FollowSequence: loop
//         EndSequence: end
//         DamageTypes: Fire

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class DamageOverlayConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view DefaultImage = "smoke";
    static constexpr std::string_view DefaultFollowSequence = "loop";
    static constexpr std::string_view DefaultEndSequence = "end";

    std::string Image{DefaultImage};
    std::string Sequence;
    std::string FollowSequence{DefaultFollowSequence};
    std::string EndSequence{DefaultEndSequence};
    // Empty: the sprite body chooses.
    std::string Palette;
    DamageKindSet DamageTypes;
    Int3Offset Offset{};
    bool IsPlayerPalette = false;
    int32_t MinDamageState = 8;
    int32_t MaxDamageState = 32;

    DamageOverlayConfig();

    // ContentError naming the kind when Offset is not zero and the
    // descriptor has no model frame.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
