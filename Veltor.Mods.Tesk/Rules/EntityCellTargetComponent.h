#pragma once

// See EntityCellTargetComponentConfig. A command of CommandName with a cell
// of the map as its target queues a relocation of the entity to that cell,
// on its own behalf; a command with any other target is logged and dropped
// (it can only come from a faulty or hostile peer). While disabled the
// component takes no command.

#include "Veltor.Game/Simulation/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/ConditionalComponentOf.h"
#include "Veltor.Mods.Tesk/Rules/EntityCellTargetComponentConfig.h"

#include <string_view>

namespace Veltor::Tesk {

class EntityCellTargetComponent final : public ConditionalComponentOf<EntityCellTargetComponentConfig>,
                                        public CommandReceiver {
public:
    static constexpr std::string_view CommandName = "CellRelocation";
    static constexpr std::string_view LogChannel = "commands";

    explicit EntityCellTargetComponent(const EntityCellTargetComponentConfig* config)
        : ConditionalComponentOf(config) {}

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    // Makes the cell pick for the entity the world's input mode, for the
    // local participant's own entity while the component is enabled; false
    // (nothing changes) otherwise. Only outside the synchronised simulation.
    bool BeginAiming(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
