/*
 * Fills in the default body list, makes the runner from the settings and describes their fields
 * for the type system.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunnerConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunner.h"

namespace Veltor::Common {

// The list starts with the default body name alone, so an entity with a single default body needs
// no BodyNames entry.
FlaggedSequenceRunnerConfig::FlaggedSequenceRunnerConfig()
    : BodyNames{std::string(BodyAnimationConfig::DefaultBodyName)} {}

std::unique_ptr<Object> FlaggedSequenceRunnerConfig::Create(EntityInitContext& context) const {
    // The runner keeps a pointer to these settings and reads Sequence and FlagName at each run, so
    // they must outlive it.
    return std::make_unique<FlaggedSequenceRunner>(context, *this);
}

// BodyAnimationConfig is an ordering here and not a dependency, as the runner's constructor
// accepts an entity without a matching body. The StateFlagNameField marker follows FlagName and
// belongs to that field.
const TypeInfo& FlaggedSequenceRunnerConfig::StaticType() {
    using C = FlaggedSequenceRunnerConfig;
    // The bodies are collected when the runner is made.
    static const TypeInfo& info = TypeInfo::Describe<C>("FlaggedSequenceRunnerConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(OrderAfterConfig::Of<BodyAnimationConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("FlagName", &C::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("BodyNames", &C::BodyNames)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
