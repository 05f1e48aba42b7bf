/*
 * Offers three configured integers through a component that can be disabled. The values stay in
 * the configuration, and the component reads them through its pointer at each call.
 */
#pragma once

// Three integers for rules elsewhere to read: ProvidedValue while enabled
// (0 while disabled), and ValueB and ValueC as they stand.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class ConditionalValueProviderConfig final : public ConditionalComponentConfig {
public:
    int32_t ProvidedValue = 0;
    int32_t ValueB = 7;
    int32_t ValueC = 100;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ConditionalValueProvider final : public ConditionalComponent {
public:
    explicit ConditionalValueProvider(const ConditionalValueProviderConfig& config)
        : ConditionalComponent(&config), config_(&config) {}

    // With a ProvidedValue of 50 this gives 50 while enabled and 0 while disabled. A result of 0
    // can therefore also come from an enabled provider configured with 0.
    int32_t Value() const noexcept { return IsDisabled() ? 0 : config_->ProvidedValue; }
    // Unlike Value, this and ValueC ignore the disabled state.
    int32_t ValueB() const noexcept { return config_->ValueB; }
    int32_t ValueC() const noexcept { return config_->ValueC; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ConditionalValueProviderConfig* config_;
};

} // namespace Veltor::Common
