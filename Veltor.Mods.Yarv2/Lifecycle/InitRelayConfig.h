#pragma once

// On an entity that was itself made with a ProvidedFlagInit of true (an
// InitFlagProvider's replacement): when it is replaced in turn, the new
// entity gets a RelayedInit for every child spawner of the entity type its
// resource gatherer names as RelayedType, carrying that spawner's first
// child type.
//
//     ResourceGatherer:
//         Resources: ore
//         RelayedType: slave-yard
//     InitRelay:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Yarv2 {

class InitRelayConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
