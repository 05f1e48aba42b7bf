#pragma once

// Put on the world descriptor, draws the viewing participant's frozen
// images (see FrozenImageRenderer).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class FrozenImageRendererConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
