/*
 * Deals periodic damage to an entity according to the contamination of its cell. The constructor
 * looks the layer up once, and Tick counts down, reads the level and converts it into whole steps
 * of damage.
 */
#include "Veltor.Mods.Yarv2/Contamination/ContaminationDamage.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationLayers.h"

#include <cstdint>

namespace Veltor::Yarv2 {

// The lookup is not repeated, so the world entity must already have its layer when this is made;
// otherwise layer_ stays null.
ContaminationDamage::ContaminationDamage(const SimulationWorld& world, const ContaminationDamageConfig& config)
    : ConditionalComponentOf(&config), layer_(FindContaminationLayer(world, config.LayerName)) {}

void ContaminationDamage::Tick(SimEntity& self) {
    if (IsDisabled()) return;
    countdown_ -= 1;
    // Starting from 0, the first tick gives -1 and passes. After a hit the countdown of 16 lets
    // the 16th tick through. While disabled it stands still.
    if (countdown_ >= 1) return;
    if (!self.InWorld() || layer_ == nullptr) return;
    const int32_t level = layer_->LevelAt(self.Location());
    if (level < 1) return;
    const int32_t step = Config().LevelStep;
    if (step < 1) throw DivideByZeroError("A contamination damage needs a LevelStep of at least 1.");
    // Wide and held at the int32 limits, so that a high level cannot wrap
    // into a heal.
    const int32_t amount = SaturatingCast<int32_t>(int64_t{Config().DamagePerStep} * (level / step));
    self.ApplyDamage(self.World().WorldEntity(), DamageRecord(Config().DamageKinds, amount));
    countdown_ = Config().IntervalTicks;
}

const TypeInfo& ContaminationDamage::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContaminationDamage>("ContaminationDamage")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("Countdown", &ContaminationDamage::Countdown)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
