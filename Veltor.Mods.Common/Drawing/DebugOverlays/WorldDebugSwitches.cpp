/*
 * Chooses the font of the debug text labels when a world loads and describes the switches and
 * their configuration to the type system. The switches are plain fields read through the
 * interfaces, and OverlayFont gives null until WorldLoaded has found a font.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FontSwitch.h"

namespace Veltor::Common {

WorldDebugSwitches::WorldDebugSwitches() = default;
WorldDebugSwitches::~WorldDebugSwitches() = default;

void WorldDebugSwitches::WorldLoaded(SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    const FontSwitch* fonts = worldEntity != nullptr ? worldEntity->GetOrDefault<FontSwitch>() : nullptr;
    SpriteFont* font = fonts != nullptr ? fonts->Font() : nullptr;
    // Assigns in both cases, so a world without a font also clears the face of an earlier load. A
    // pointer taken from OverlayFont before this call must not be used after it.
    font_ = font != nullptr ? std::make_unique<SpriteTextFace>(*font) : nullptr;
}

const TypeInfo& WorldDebugSwitches::StaticType() {
    using C = WorldDebugSwitches;
    static const TypeInfo& info = TypeInfo::Describe<C>("WorldDebugSwitches")
                                      .Interface<CombatGeometrySwitch>()
                                      .Interface<RenderDebugOptions>()
                                      .Interface<DebugTextOverlaySettings>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> WorldDebugSwitchesConfig::Create(EntityInitContext&) const {
    return std::make_unique<WorldDebugSwitches>();
}

const TypeInfo& WorldDebugSwitchesConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WorldDebugSwitchesConfig>("WorldDebugSwitchesConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
