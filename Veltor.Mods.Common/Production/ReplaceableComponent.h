#pragma once

// Marks an entity as one that a placed structure may remove from its
// footprint: a structure whose ReplacesConfig lists one of Kinds takes the
// entity's place, while this component is enabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class ReplaceableComponentConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> Kinds;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ReplaceableComponent final : public ConditionalComponent {
public:
    explicit ReplaceableComponent(const ReplaceableComponentConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    const std::set<std::string>& Kinds() const noexcept { return config_.Kinds; }
    // Enabled and of one of the kinds.
    bool ReplacedBy(const std::set<std::string>& kinds) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ReplaceableComponentConfig& config_;
};

} // namespace Veltor::Common
