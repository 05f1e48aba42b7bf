/*
 * Pairs a configured set of names with a component that can be enabled and disabled. The component
 * hands out the configuration's own set, without copying it.
 */
#pragma once

// A set of names that counts only while the component's condition holds.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class ConditionalTagComponentConfig final : public ConditionalComponentConfig {
public:
    // Being a std::set, it drops duplicates and is walked in sorted order, whatever order the
    // names were added in.
    std::set<std::string> Names;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ConditionalTagComponent final : public ConditionalComponent {
public:
    explicit ConditionalTagComponent(const ConditionalTagComponentConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    // Returns the names even while the component is disabled; a caller that needs the condition
    // has to test it separately.
    const std::set<std::string>& Names() const noexcept { return config_.Names; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ConditionalTagComponentConfig& config_;
};

} // namespace Veltor::Common
