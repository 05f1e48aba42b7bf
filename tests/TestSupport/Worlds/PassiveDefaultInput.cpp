/*
 * Registers the passive mode, builds a manifest that names it as the default, and hands the world
 * that manifest with a creator able to make the mode.
 */
#include "TestSupport/Worlds/PassiveDefaultInput.h"

#include "Veltor.Game/Application/PassiveInputMode.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "TestSupport/Content/MemoryPackage.h"

namespace Veltor::Testing {

// Meant for one call per object: a second would replace, and so destroy, the manifest and creator
// handed over by the first.
void PassiveDefaultInput::Use(SimulationWorld& world, const GameSettings& settings) {
    registry_.AddModule(TypeRegistry::EngineModuleName, [](TypeRegistry& r) { r.Add<PassiveInputMode>(); });
    manifest_ =
        std::make_unique<ContentManifest>("p",
                                          Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"
                                                                            "DefaultInputMode: PassiveInputMode\n"}}),
                                          "manifest.yaml");
    creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
    world.UseDefaultInputMode(*manifest_, *creator_);
    world.UseGameSettings(settings);
}

} // namespace Veltor::Testing
