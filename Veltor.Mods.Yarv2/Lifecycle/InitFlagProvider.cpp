/*
 * Marks the creation values of a replacement with a true ProvidedFlagInit, which InitRelayConfig
 * reads.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/InitFlagProvider.h"

#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ProvidedFlagInit.h"

#include <memory>

namespace Veltor::Yarv2 {

void InitFlagProvider::AddInits(SimEntity&, TypeIndexedSet& inits) {
    // An existing false stays too, and an InitRelay made from it then gets flag 0.
    if (!inits.Contains<ProvidedFlagInit>()) inits.Add(std::make_shared<ProvidedFlagInit>(true));
}

const TypeInfo& InitFlagProvider::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<InitFlagProvider>("InitFlagProvider").Interface<Common::ReplacementInitModifier>();
    return info;
}

} // namespace Veltor::Yarv2
