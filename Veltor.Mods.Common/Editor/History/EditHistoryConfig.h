#pragma once

// Put on the editor world's descriptor: gives the world its edit history.
// It has no settings.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class EditHistoryConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
