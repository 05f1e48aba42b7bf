#pragma once

// The rules of an entity's ambient sound: the sounds one is picked from
// for each play, the ticks before the first play and between plays (ranges
// of 0, 1 or 2 values). An interval left empty or at 0 plays the first
// sound once, looping, and never another.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class AmbientSoundEmitterConfig final : public ConditionalComponentConfig {
public:
    std::vector<std::string> Sounds;
    std::vector<int32_t> InitialDelay{0};
    std::vector<int32_t> Interval{0};

    // Interval is empty or the single value 0.
    bool Looping() const noexcept;
    // ContentError for no sounds, or a range of more than two values or
    // whose upper end lies below its lower one.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
