#pragma once

// Runs an InertComponentConfig: it hears of its entity's creation and does
// nothing, and it blocks no cell.

#include "Veltor.Game/Simulation/Components/CellBlocker.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/WorldServices/InertComponentConfig.h"

namespace Veltor::Common {

class InertComponent final : public Object, public CreatedListener, public CellBlocker {
public:
    explicit InertComponent(const InertComponentConfig* config) : config_(config) {}

    const InertComponentConfig& Config() const noexcept { return *config_; }
    void Created(SimEntity&) override {}
    bool BlocksCell(const SimEntity&, PackedCell) const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const InertComponentConfig* config_;
};

} // namespace Veltor::Common
