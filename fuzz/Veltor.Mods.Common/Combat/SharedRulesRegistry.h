#pragma once

// The type registry of the engine and the shared rules, made once, for the
// targets that load rules of the shared rules module.

#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

namespace Veltor::Fuzzing {

inline const TypeRegistry& SharedRulesRegistry() {
    static const TypeRegistry& registry = []() -> TypeRegistry& {
        static TypeRegistry made;
        made.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
        made.AddModule("Veltor.Mods.Common", &Veltor::Common::RegisterTypes);
        return made;
    }();
    return registry;
}

} // namespace Veltor::Fuzzing
