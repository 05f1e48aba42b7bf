#pragma once

// See InitFlagProviderConfig. A flag already in the replacement's values
// is left as it is.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

namespace Veltor::Yarv2 {

class InitFlagProvider final : public Object, public Common::ReplacementInitModifier {
public:
    void AddInits(SimEntity& entity, TypeIndexedSet& inits);
    void ModifyReplacementInits(SimEntity& entity, TypeIndexedSet& inits) override { AddInits(entity, inits); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
