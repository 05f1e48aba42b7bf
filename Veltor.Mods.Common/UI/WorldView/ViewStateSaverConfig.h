#pragma once

// Saves the local player's view (its centre, and whom it views when the
// game has no local participant) with a saved game (see ViewStateSaver).
// Sits on every participant's own entity.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ViewStateSaverConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
