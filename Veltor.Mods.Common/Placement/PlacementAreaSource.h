#pragma once

// Marks a structure as a source of placement area: it provides its
// configured area kinds while it is enabled, none while it is disabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class PlacementAreaSourceConfig : public ConditionalComponentConfig {
public:
    std::set<std::string> AreaKinds;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PlacementAreaSource : public ConditionalComponent {
public:
    explicit PlacementAreaSource(const PlacementAreaSourceConfig* config);

    // The same set object each time; callers must not change it.
    const std::set<std::string>& AreaKinds() const noexcept { return IsDisabled() ? noKinds_ : config_->AreaKinds; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PlacementAreaSourceConfig* config_;
    const std::set<std::string> noKinds_;
};

} // namespace Veltor::Common
