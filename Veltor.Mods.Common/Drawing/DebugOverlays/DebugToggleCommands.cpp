#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugToggleCommands.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"

namespace Veltor::Common {

namespace {

using Switches = WorldDebugSwitches;
using Privileges = DebugPrivilegeComponent;

constexpr std::size_t GridViewEntry = 3;

const std::array<DebugToggleCommands::Entry, 5> ToggleTable = {{
    {"combat-geometry", "chat-help-combat-geometry",
     [](Switches& s, const Privileges*) { s.CombatGeometry = !s.CombatGeometry; }},
    {"render-geometry", "chat-help-render-geometry",
     [](Switches& s, const Privileges*) { s.RenderGeometry = !s.RenderGeometry; }},
    {"entity-index", "chat-help-entity-index",
     [](Switches& s, const Privileges* p) {
         if (p == nullptr || p->Enabled()) s.EntityIndex = !s.EntityIndex;
     }},
    {"grid-view", "chat-help-grid-view",
     [](Switches& s, const Privileges*) {
         s.RendererFlagPath = true;
         s.RendererFlagPreview = !s.RendererFlagPreview;
     }},
    {"debug-text", "chat-help-debug-text", [](Switches& s, const Privileges*) { s.TextOverlay = !s.TextOverlay; }},
}};

} // namespace

const std::array<DebugToggleCommands::Entry, 5>& DebugToggleCommands::Commands() { return ToggleTable; }

void DebugToggleCommands::WorldLoaded(SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    worldSwitches_ = worldEntity != nullptr ? worldEntity->GetOrDefault<WorldDebugSwitches>() : nullptr;
    const ParticipantObject* local = world.LocalParticipant();
    SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
    developerSwitches_ = own != nullptr ? own->GetOrDefault<DebugPrivilegeComponent>() : nullptr;
    if (worldSwitches_ == nullptr) return;
    TextCommandRegistry& registry = ChatCommands::RegistryOf(world, "debug toggle commands");
    const GridMap* map = world.Map();
    const bool gridView = map != nullptr && map->Shape().RendererFlag();
    for (std::size_t i = 0; i < ToggleTable.size(); ++i)
        if (i != GridViewEntry || gridView)
            ChatCommands::RegisterWithHelp(registry, ToggleTable[i].Name, ToggleTable[i].HelpKey, *this);
}

void DebugToggleCommands::HandleCommand(std::string_view name, std::string_view) {
    if (worldSwitches_ == nullptr) return;
    for (const Entry& entry : ToggleTable)
        if (entry.Name == name) {
            entry.Action(*worldSwitches_, developerSwitches_);
            return;
        }
}

const TypeInfo& DebugToggleCommands::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DebugToggleCommands>("DebugToggleCommands").Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> DebugToggleCommandsConfig::Create(EntityInitContext&) const {
    return std::make_unique<DebugToggleCommands>();
}

const TypeInfo& DebugToggleCommandsConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DebugToggleCommandsConfig>("DebugToggleCommandsConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
