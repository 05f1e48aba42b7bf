#pragma once

// A conditional configuration with a set of names, whose component only
// carries it and its enabled state for readers elsewhere in the rules.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <set>
#include <string>

namespace Veltor::Common {

class SwitchableNamesConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> Names;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SwitchableNames final : public ConditionalComponentOf<SwitchableNamesConfig> {
public:
    explicit SwitchableNames(const SwitchableNamesConfig& config) : ConditionalComponentOf(&config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
