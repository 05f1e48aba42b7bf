#pragma once

// The runtime side of VariantFlagComponentConfig: the current variant and
// the token of the flag it holds. Other components (a plug placement, say)
// test, apply and revoke variants; the entity's flag observers keep the
// state of each conditioned variant current.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class VariantFlagComponent final : public Object, public CreatedListener, public FlagObserverSource {
public:
    // Every conditioned variant starts as allowed; the observers correct
    // that when the entity first reports its flags.
    VariantFlagComponent(const VariantFlagComponentConfig& config, std::optional<std::string> initialValue);

    const VariantFlagComponentConfig& Config() const noexcept { return config_; }
    const std::optional<std::string>& InitialValue() const noexcept { return initialValue_; }
    const std::optional<std::string>& CurrentValue() const noexcept { return current_; }
    int32_t Token() const noexcept { return token_; }

    // Applies a non-empty initial value.
    void Created(SimEntity& entity) override;

    // False for a variant the configuration does not accept; a conditioned
    // variant while its condition holds; any other only while nothing is
    // current.
    bool CanApply(const std::string& value) const;
    // Makes an accepted variant current, giving back the flag held before
    // and taking the variant's (also when it was current already). False,
    // changing nothing, for a variant the configuration does not accept.
    // Does not ask CanApply; callers do.
    bool Apply(SimEntity& entity, const std::string& value);
    // Gives back the flag and clears the current variant when it is the
    // value; nothing otherwise.
    void Revoke(SimEntity& entity, const std::string& value);

    // One observer per conditioned variant.
    std::vector<FlagObserver> FlagObservers() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const VariantFlagComponentConfig& config_;
    std::optional<std::string> initialValue_;
    OrderedMap<std::string, bool> conditionStates_;
    std::optional<std::string> current_;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
