#pragma once

// The chat commands that flip the world entity's debug drawing switches
// (WorldDebugSwitches). They register once the world has loaded, and only
// when the world entity has the switches; the grid view's command only
// when the map's grid description sets the renderer flag. The entity index
// switch obeys the local participant's debug privileges: it flips only
// while they are enabled, or when the participant has none.
//
// Local to this player's view: nothing is issued to the match.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <array>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class DebugPrivilegeComponent;
class WorldDebugSwitches;

class DebugToggleCommands final : public Object, public TextCommandHandler, public WorldLoadedListener {
public:
    struct Entry {
        std::string_view Name;
        std::string_view HelpKey;
        void (*Action)(WorldDebugSwitches& switches, const DebugPrivilegeComponent* privileges);
    };
    // In declaration order; the fourth is the grid view's.
    static const std::array<Entry, 5>& Commands();

    // NullReferenceError when the world entity has the switches but no text
    // command registry.
    void WorldLoaded(SimulationWorld& world) override;
    // Names not in the table do nothing.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    WorldDebugSwitches* Switches() const noexcept { return worldSwitches_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WorldDebugSwitches* worldSwitches_ = nullptr;
    DebugPrivilegeComponent* developerSwitches_ = nullptr;
};

class DebugToggleCommandsConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
