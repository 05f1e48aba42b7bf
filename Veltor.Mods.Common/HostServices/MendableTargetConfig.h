#pragma once

// Marks an entity that can be mended (repaired or healed), and by which
// kinds of mending; no kinds accepts every mender:
//
//     MendableTarget:
//         MendKinds: repair

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/FlagSet64.h"

#include <memory>

namespace Veltor::Common {

struct MendKindTag {};
using MendKindSet = FlagSet64<MendKindTag>;

class MendableTargetConfig final : public ConditionalComponentConfig {
public:
    MendKindSet MendKinds;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
