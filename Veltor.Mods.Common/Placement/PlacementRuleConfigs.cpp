/*
 * Makes the components for the placement configurations and describes their types and fields.
 * Configurations that only carry values share one component type, ConfiguredValues, while sharers,
 * named components and rule overrides get a component type of their own. Each description is a
 * local static, built on the first call and returned by reference afterwards.
 */
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

#include "Veltor.Mods.Common/Footprints/CellSharer.h"
#include "Veltor.Mods.Common/Placement/NamedComponent.h"
#include "Veltor.Mods.Common/Placement/RuleOverrides.h"

namespace Veltor::Common {

// Not marked Creatable, unlike the configurations: an instance needs a configuration to point to,
// and the Create methods below supply it.
const TypeInfo& ConfiguredValues::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConfiguredValues>("ConfiguredValues");
    return info;
}

// The component keeps a pointer to this configuration, not a copy, so the configuration must
// outlive it. FindConfig follows that pointer when the entity has no descriptor, and TypeCast then
// tells this class from the others kept the same way.
std::unique_ptr<Object> AdjacencyRequirementConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& AdjacencyRequirementConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AdjacencyRequirementConfig>("AdjacencyRequirementConfig")
                                      .Base<ComponentConfig>()
                                      .Field("QualifyingNames", &AdjacencyRequirementConfig::QualifyingNames)
                                      .Field("Distance", &AdjacencyRequirementConfig::Distance)
                                      .Creatable();
    return info;
}

std::unique_ptr<Object> PlacementRulesConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

// AlliedProvidersCount is a yes/no switch, not a number: it says whether allied providers count
// like the owner's own.
const TypeInfo& PlacementRulesConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementRulesConfig>("PlacementRulesConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ProviderRequired", &PlacementRulesConfig::ProviderRequired)
                                      .Field("AlliedProvidersCount", &PlacementRulesConfig::AlliedProvidersCount)
                                      .Creatable();
    return info;
}

std::unique_ptr<Object> CellSharingConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

// Holds a whole set of names, whereas CellSharerConfig below carries a single SharingName.
const TypeInfo& CellSharingConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellSharingConfig>("CellSharingConfig")
                                      .Base<ComponentConfig>()
                                      .Field("SharingNames", &CellSharingConfig::SharingNames)
                                      .Creatable();
    return info;
}

// Gets its own component instead of ConfiguredValues because a sharer is conditional: CellSharer
// derives from ConditionalComponent, so its state can differ between entities made from one
// configuration.
std::unique_ptr<Object> CellSharerConfig::Create(EntityInitContext&) const {
    return std::make_unique<CellSharer>(this);
}

const TypeInfo& CellSharerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellSharerConfig>("CellSharerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SharingName", &CellSharerConfig::SharingName)
                                      .Creatable();
    return info;
}

const TypeInfo& CellSharer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellSharer>("CellSharer").Base<ConditionalComponent>();
    return info;
}

std::unique_ptr<Object> NamedComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<NamedComponent>(this);
}

const TypeInfo& NamedComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NamedComponentConfig>("NamedComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Name", &NamedComponentConfig::Name)
                                      .Creatable();
    return info;
}

const TypeInfo& NamedComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NamedComponent>("NamedComponent");
    return info;
}

// PlacementProvider looks for this component on the owner's participant entity, not on the
// provider's own entity, so the configuration has an effect on providers only there.
std::unique_ptr<Object> RuleOverridesConfig::Create(EntityInitContext&) const {
    return std::make_unique<RuleOverrides>(*this);
}

// For providers, Enabled is the master switch: ProvidersAlwaysActive does nothing while Enabled is
// false.
const TypeInfo& RuleOverridesConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RuleOverridesConfig>("RuleOverridesConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Enabled", &RuleOverridesConfig::Enabled)
                                      .Field("ProvidersAlwaysActive", &RuleOverridesConfig::ProvidersAlwaysActive)
                                      .Field("IgnoreAdjacency", &RuleOverridesConfig::IgnoreAdjacency)
                                      .Creatable();
    return info;
}

// The provider's constructor asks for RuleOverrides by type and keeps the pointer, then reads the
// flags through it at each check, so a flag changed later takes effect at once.
const TypeInfo& RuleOverrides::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RuleOverrides>("RuleOverrides");
    return info;
}

} // namespace Veltor::Common
