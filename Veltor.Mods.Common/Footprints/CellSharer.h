#pragma once

// Lets structures whose sharing names include this one's name be placed
// over the entity's cell, while the component is enabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Common {

class CellSharerConfig : public ConditionalComponentConfig {
public:
    std::string SharingName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CellSharer : public ConditionalComponent {
public:
    explicit CellSharer(const CellSharerConfig* config) : ConditionalComponent(config), config_(config) {}
    const std::string& SharingName() const noexcept { return config_->SharingName; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CellSharerConfig* config_;
};

} // namespace Veltor::Common
