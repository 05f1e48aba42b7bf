#pragma once

// The reach of an entity that acts where it stands: it can act on a target
// once it stands in the target's cell (for an entity or a frozen image, the
// cell of its centre).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Tesk {

class CellReachConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
