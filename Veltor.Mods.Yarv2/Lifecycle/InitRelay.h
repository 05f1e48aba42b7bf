#pragma once

// See InitRelayConfig. The flag is read from the entity's own creation
// values once; the gatherer is found when the entity is complete.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

#include <cstdint>

namespace Veltor::Common {
class ResourceGatherer;
}

namespace Veltor::Yarv2 {

class InitRelay final : public Object, public CreatedListener, public Common::ReplacementInitModifier {
public:
    explicit InitRelay(int32_t flag) : flag_(flag) {}

    int32_t Flag() const noexcept { return flag_; }

    void Created(SimEntity& entity) override;
    // Nothing while the flag is 0, without a gatherer, or when the gatherer
    // names no RelayedType of the world's rules.
    void AddInits(SimEntity& entity, TypeIndexedSet& inits);
    void ModifyReplacementInits(SimEntity& entity, TypeIndexedSet& inits) override { AddInits(entity, inits); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t flag_;
    const Common::ResourceGatherer* gatherer_ = nullptr;
};

} // namespace Veltor::Yarv2
