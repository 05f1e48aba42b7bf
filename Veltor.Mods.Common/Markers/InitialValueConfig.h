#pragma once

// A number an entity starts with, which placements and previews may set
// apart from the rules' default through an IntegerInit of the same
// instance name:
//
//     InitialValue@charges:
//         Value: 3

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class InitialValueConfig final : public ComponentConfig {
public:
    int32_t Value = 0;

    // One new IntegerInit holding Value, for this configuration's instance
    // name. Each call is a fresh sequence with a new init.
    Generator<std::shared_ptr<const EntityInit>> InitialValues() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
