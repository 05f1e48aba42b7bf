#pragma once

// The rules of a sound an entity plays some ticks after it starts: the
// sounds one is picked from, the ticks to wait (below 1: at once) and which
// start counts, 1 the entity's creation, 0 (the default) its entry into the
// world. A missing list of sounds plays nothing.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class DelayedSoundConfig final : public ConditionalComponentConfig {
public:
    static constexpr int32_t StartOnEntry = 0;
    static constexpr int32_t StartOnCreation = 1;

    std::vector<std::string> SoundNames;
    int32_t Delay = 0;
    int32_t StartOn = StartOnEntry;

    // ContentError naming StartOn for a value that is neither start.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
