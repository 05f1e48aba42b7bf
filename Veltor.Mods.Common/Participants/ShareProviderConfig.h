#pragma once

// Marks an entity as one of the providers that the share-of-providers
// victory condition counts: whoever owns it holds one share.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ShareProviderConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
