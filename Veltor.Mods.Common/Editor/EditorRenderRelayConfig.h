#pragma once

// Put on the editor world's descriptor: the relay through which the map
// editor's current tool draws with the world (see EditorRenderRelay).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class EditorRenderRelayConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
