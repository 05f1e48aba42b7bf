/*
 * Holds an on/off flag and a font for other code to read. The font is looked up once, at
 * construction; the command is registered when the world has loaded, and from then on each
 * matching command inverts the flag.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FontSwitch.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/DrawItems/RendererFont.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/OverlayCommand.h"

namespace Veltor::Common {

std::unique_ptr<Object> FontSwitchConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FontSwitch>(context.Entity(), *this);
}

const TypeInfo& FontSwitchConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FontSwitchConfig>("FontSwitchConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FontName", &FontSwitchConfig::FontName)
                                      .Creatable();
    return info;
}

FontSwitch::FontSwitch(SimEntity& entity, const FontSwitchConfig& config)
    : font_(FindRendererFont(config.FontName)), config_(&config), entity_(&entity) {}

// The result is dropped: without a command registry no command arrives through it, and the flag
// keeps its initial false.
void FontSwitch::WorldLoaded(SimulationWorld& world) { RegisterOverlayCommand(world, CommandName, HelpText, *this); }

// The arguments are ignored, so the command can only toggle, not set a given state.
void FontSwitch::HandleCommand(std::string_view name, std::string_view) {
    if (name == CommandName) enabled_ = !enabled_;
}

const TypeInfo& FontSwitch::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FontSwitch>("FontSwitch").Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
