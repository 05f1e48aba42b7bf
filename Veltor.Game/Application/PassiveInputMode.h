#pragma once

// The input mode of a world that nobody plays, such as the shell map behind
// the menus: it turns no input into commands and has nothing to undo when
// another mode replaces it.

#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class PassiveInputMode final : public Object, public WorldInputMode {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PassiveInputMode>("PassiveInputMode").Interface<WorldInputMode>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Deactivate(SimulationWorld&) override {}
};

} // namespace Veltor
