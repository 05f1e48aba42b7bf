#pragma once

// The help command of the world entity's text commands: once the world has
// loaded it registers itself with the world entity's TextCommandTable, and
// when typed it adds a header line and then one line per registered
// command, in help order, to the notification log: the name, a separator
// and its help line (the no-description text for a command without one).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class TextCommandTable;

class TextCommandHelp final : public Object, public TextCommandHandler, public WorldLoadedListener {
public:
    static constexpr std::string_view CommandName = "help";
    static constexpr std::string_view HelpKey = "chat-help-help";
    static constexpr std::string_view HeaderKey = "chat-help-header";
    static constexpr std::string_view NoDescriptionKey = "chat-help-no-description";
    static constexpr std::string_view Separator = ": ";

    // NullReferenceError when the world entity has no TextCommandTable.
    void WorldLoaded(SimulationWorld& world) override;
    // The listing; the name and the arguments do not matter.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_ = nullptr;
    TextCommandTable* table_ = nullptr;
};

class TextCommandHelpConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
