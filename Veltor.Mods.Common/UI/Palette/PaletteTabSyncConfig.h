#pragma once

// Keeps the production palette on the queue that fits the local player's
// selection: a component of the world entity (see PaletteTabSync).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class PaletteTabSyncConfig : public ComponentConfig {
public:
    // The ids of the palette's tab control and of its icon grid in the user
    // interface.
    std::string TabsWidgetId;
    std::string GridWidgetId;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
