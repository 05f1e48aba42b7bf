#pragma once

// See EntityCellTargetComponentConfig. A command of CommandName with a cell
// of the map as its target queues a relocation of the entity to that cell,
// on its own behalf; a command with any other target is logged and dropped
// (it can only come from a faulty or hostile peer). While disabled the
// component takes no command.
//
// To the input modes it offers, while enabled, first the relocation's own
// rule (see EntityCellTargetRule) and then a rule of the command that opens
// the cell pick, aimed at the entity itself.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {
class CommandTargetRule;
}

namespace Veltor::Tesk {

class EntityCellTargetComponent final : public ConditionalComponentOf<EntityCellTargetComponentConfig>,
                                        public CommandReceiver {
public:
    static constexpr std::string_view CommandName = "CellRelocation";
    static constexpr std::string_view LogChannel = "commands";
    // The command, given to the entity itself, that opens the cell pick.
    static constexpr std::string_view OpenPickCommandName = "CellRelocationPick";
    static constexpr int32_t OpenPickPriority = 5;

    explicit EntityCellTargetComponent(const EntityCellTargetComponentConfig* config)
        : ConditionalComponentOf(config) {}

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    // Makes the cell pick for the entity the world's input mode, for the
    // local participant's own entity while the component is enabled; false
    // (nothing changes) otherwise. Only outside the synchronised simulation;
    // defined beside the mode, in the module's interface folder.
    bool BeginAiming(SimEntity& entity);

    // Nothing while disabled; otherwise the relocation's rule, then the
    // self rule of OpenPickCommandName. Each call is a fresh sequence whose
    // rules are made as it reaches them; the rules ask the component for
    // their pointer, so it must outlive them.
    Generator<std::shared_ptr<Common::CommandTargetRule>> CommandTargetRules() const;
    // The pointer of the self rule: the shared ability pointer while
    // enabled, its blocked form while disabled.
    std::string OpenPickPointer() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
