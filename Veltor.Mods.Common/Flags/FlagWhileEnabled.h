/*
 * Pairs a config, which creates the component, with a component that reacts to the enable and
 * disable hooks of ConditionalComponent and remembers its grant in one token.
 */
#pragma once

// Holds one state flag while the component is enabled; with KeepAfterDisable
// the flag stays once it came.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class FlagWhileEnabledConfig final : public ConditionalComponentConfig {
public:
    // When empty, no flag is ever obtained.
    std::string FlagName;
    bool KeepAfterDisable = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagWhileEnabled final : public ConditionalComponent {
public:
    explicit FlagWhileEnabled(const FlagWhileEnabledConfig& config) : ConditionalComponent(&config), config_(config) {}

    int32_t Token() const noexcept { return token_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    // Held by reference, so the config must outlive every component it creates.
    const FlagWhileEnabledConfig& config_;
    // Stays NoFlagToken until an enabling obtains the flag.
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
