/*
 * Passes a flag on by chance: Tick counts down, rolls, gathers the nearby carriers of
 * FlagSpreadReceiver and grants the flag to one of them. The receiver component holds no data and
 * is only looked up, so countdown_ is the one value RandomFlagSpread itself changes from tick to
 * tick.
 */
#include "Veltor.Mods.Common/Flags/RandomFlagSpread.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> RandomFlagSpreadConfig::Create(EntityInitContext&) const {
    return std::make_unique<RandomFlagSpread>(*this);
}

const TypeInfo& RandomFlagSpreadConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomFlagSpreadConfig>("RandomFlagSpreadConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &RandomFlagSpreadConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ChancePercent", &RandomFlagSpreadConfig::ChancePercent)
                                      .Field("Range", &RandomFlagSpreadConfig::Range)
                                      .Field("IntervalTicks", &RandomFlagSpreadConfig::IntervalTicks)
                                      .Creatable();
    return info;
}

void RandomFlagSpread::Tick(SimEntity& entity) {
    // The countdown pauses while disabled and resumes where it stood.
    if (IsDisabled()) return;
    // Tested before it is lowered. With IntervalTicks 5, five ticks find 5 down to 1 and return,
    // and the sixth finds 0 and goes on.
    if (countdown_-- > 0) return;
    // Restarted before the roll, so a failed roll also waits a full interval.
    countdown_ = config_.IntervalTicks;
    MtRandom& random = entity.World().SharedRandom();
    // A failed roll ends here, before the circle query and with no second draw.
    if (random.Next(100) > config_.ChancePercent) return;
    std::vector<SimEntity*> receivers;
    for (SimEntity* e : entity.World().FindEntitiesInCircle(entity.CenterPosition(), config_.Range))
        if (e->GetOrDefault<FlagSpreadReceiver>() != nullptr) receivers.push_back(e);
    std::optional<SimEntity*> chosen = RandomElementOrDefault(receivers, random);
    // The token is dropped: the flag stays for the receiver's life.
    if (chosen) (*chosen)->GrantFlag(config_.FlagName);
}

const TypeInfo& RandomFlagSpread::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomFlagSpread>("RandomFlagSpread")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

// The receiver gets no configuration, having nothing to read from it.
std::unique_ptr<Object> FlagSpreadReceiverConfig::Create(EntityInitContext&) const {
    return std::make_unique<FlagSpreadReceiver>();
}

const TypeInfo& FlagSpreadReceiverConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FlagSpreadReceiverConfig>("FlagSpreadReceiverConfig").Base<ComponentConfig>().Creatable();
    return info;
}

const TypeInfo& FlagSpreadReceiver::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagSpreadReceiver>("FlagSpreadReceiver");
    return info;
}

} // namespace Veltor::Common
