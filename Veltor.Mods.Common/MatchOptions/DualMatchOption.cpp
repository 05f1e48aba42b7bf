/*
 * Offers two independent switches to the match setup and keeps their chosen values on a component
 * that simulation code can query from the world alone. Options describes the switches, Create
 * makes the component, and Created reads both values back by the ids they were offered under. The
 * static ValueAOf and ValueBOf find the component through the world entity, so callers need no
 * reference to it.
 */
#include "Veltor.Mods.Common/MatchOptions/DualMatchOption.h"

#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"

namespace Veltor::Common {

MatchOptionSequence DualMatchOptionConfig::Options(const MapEntry&) const {
    // The labels and flags are read from the config when the lambda runs, so the config must
    // outlive the sequence.
    return MatchOptionSequence([this] {
        MatchOptionSequence::Records records;
        records.push_back(std::make_unique<SwitchOptionDescriptor>(std::string(OptionIdA), LabelA, DescriptionA,
                                                                   VisibleA, DisplayOrderA, EnabledA, LockedA));
        records.push_back(std::make_unique<SwitchOptionDescriptor>(std::string(OptionIdB), LabelB, DescriptionB,
                                                                   VisibleB, DisplayOrderB, EnabledB, LockedB));
        return records;
    });
}

std::unique_ptr<Object> DualMatchOptionConfig::Create(EntityInitContext&) const {
    // The component refers back to this config and reads its defaults again in Created, so the
    // config must live at least as long.
    return std::make_unique<DualMatchOption>(this);
}

const TypeInfo& DualMatchOptionConfig::StaticType() {
    using C = DualMatchOptionConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DualMatchOptionConfig")
                                      .Base<ComponentConfig>()
                                      .Field("LabelA", &C::LabelA)
                                      .Field("DescriptionA", &C::DescriptionA)
                                      .Field("LabelB", &C::LabelB)
                                      .Field("DescriptionB", &C::DescriptionB)
                                      .Field("EnabledA", &C::EnabledA)
                                      .Field("LockedA", &C::LockedA)
                                      .Field("VisibleA", &C::VisibleA)
                                      .Field("DisplayOrderA", &C::DisplayOrderA)
                                      .Field("EnabledB", &C::EnabledB)
                                      .Field("LockedB", &C::LockedB)
                                      .Field("VisibleB", &C::VisibleB)
                                      .Field("DisplayOrderB", &C::DisplayOrderB)
                                      .Creatable();
    return info;
}

void DualMatchOption::Created(SimEntity& entity) {
    // The configured default doubles as the fallback: with no session settings and EnabledA true,
    // valueA_ becomes true.
    valueA_ = SwitchOf(entity.World(), DualMatchOptionConfig::OptionIdA, config_->EnabledA);
    valueB_ = SwitchOf(entity.World(), DualMatchOptionConfig::OptionIdB, config_->EnabledB);
}

namespace {

// Gives null both when the world has no entity of its own yet and when that entity lacks the
// component, so callers need a single test.
const DualMatchOption* OptionOf(const SimulationWorld& world) {
    const SimEntity* entity = world.WorldEntity();
    return entity == nullptr ? nullptr : entity->GetOrDefault<DualMatchOption>();
}

} // namespace

// Reads the live component, so a later SetValueA is seen here. EnabledA plays no part when the
// component is absent: the result is false even though that default is true.
bool DualMatchOption::ValueAOf(const SimulationWorld& world) {
    const DualMatchOption* option = OptionOf(world);
    return option != nullptr && option->ValueA();
}

bool DualMatchOption::ValueBOf(const SimulationWorld& world) {
    const DualMatchOption* option = OptionOf(world);
    return option != nullptr && option->ValueB();
}

const TypeInfo& DualMatchOption::StaticType() {
    // Both values are described as properties with a setter, so they can change after Created has
    // read the setup.
    static const TypeInfo& info = TypeInfo::Describe<DualMatchOption>("DualMatchOption")
                                      .Interface<CreatedListener>()
                                      .Property("ValueA", &DualMatchOption::ValueA, &DualMatchOption::SetValueA)
                                      .Property("ValueB", &DualMatchOption::ValueB, &DualMatchOption::SetValueB);
    return info;
}

} // namespace Veltor::Common
