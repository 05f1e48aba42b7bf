/*
 * Offers one prerequisite name for its owner while it is enabled, its faction fits and its own
 * requirements are met. Refresh works out that answer and keeps it in active_, which OfferedNames
 * merely reads; creation, enabling, disabling and a change of owner each run it again. Enabling
 * and disabling also pass the news to the owner's registry, which may then gather names from this
 * very object, so the flag must be up to date first.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSource.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

namespace Veltor::Common {

namespace {

// A destroyed participant entity is treated like a missing one, so callers get null and need only
// that one test.
PrerequisiteRegistry* RegistryOf(const ParticipantObject* participant) {
    const SimEntity* own = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    if (own == nullptr || own->Destroyed()) return nullptr;
    return own->GetOrDefault<PrerequisiteRegistry>();
}

std::string FactionOf(const ParticipantObject* participant) {
    return participant != nullptr ? participant->FactionName() : std::string();
}

} // namespace

std::unique_ptr<Object> PrerequisiteSourceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PrerequisiteSource>(context, this);
}

std::vector<std::string> PrerequisiteSourceConfig::ProvidedNames(const EntityDescriptor& descriptor) const {
    // An absent name and an empty one both fall back to the descriptor's name. The constructor
    // makes the same choice, and the two must agree or the names declared here would differ from
    // those offered.
    return {Name.has_value() && !Name->empty() ? *Name : descriptor.Name()};
}

const TypeInfo& PrerequisiteSourceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PrerequisiteSourceConfig>("PrerequisiteSourceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<NameProviderConfig>()
                                      .Field("Name", &PrerequisiteSourceConfig::Name)
                                      .Field("Required", &PrerequisiteSourceConfig::Required)
                                      .Field("Factions", &PrerequisiteSourceConfig::Factions)
                                      .Field("FactionFollowsOwner", &PrerequisiteSourceConfig::FactionFollowsOwner)
                                      .Creatable();
    return info;
}

PrerequisiteSource::PrerequisiteSource(EntityInitContext& context, const PrerequisiteSourceConfig* config)
    : ConditionalComponent(config), config_(config) {
    SimEntity& entity = context.Entity();
    names_.push_back(config->Name.has_value() && !config->Name->empty() ? *config->Name : entity.DescriptorName());
    // A faction given at creation wins over the owner's; with neither, it is the empty string.
    const FactionInit* faction = context.Inits().Get<FactionInit>();
    faction_ = faction != nullptr ? faction->Value() : FactionOf(entity.Owner());
}

std::span<const std::string> PrerequisiteSource::OfferedNames() const {
    return active_ ? std::span<const std::string>(names_) : std::span<const std::string>();
}

// A later test runs only if the earlier ones passed. With Factions {"a"} and faction "b" the
// registry is not asked at all; with Required set and no registry the source stays inactive.
void PrerequisiteSource::Refresh() {
    active_ = !IsDisabled();
    if (!active_) return;
    active_ = config_->Factions.empty() || config_->Factions.contains(faction_);
    if (active_ && !config_->Required.empty())
        active_ = registry_ != nullptr && registry_->HasPrerequisites(config_->Required);
}

void PrerequisiteSource::OnCreated(SimEntity& entity) {
    // The registry comes first because Refresh may put the Required names to it.
    registry_ = RegistryOf(entity.Owner());
    Refresh();
    ConditionalComponent::OnCreated(entity);
}

void PrerequisiteSource::RefreshAndTell(SimEntity& entity) {
    Refresh();
    if (registry_ != nullptr) registry_->EntityChanged(entity);
}

void PrerequisiteSource::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    RefreshAndTell(entity);
}

void PrerequisiteSource::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    RefreshAndTell(entity);
}

void PrerequisiteSource::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // Registry and faction are settled before Refresh, which reads both. Without
    // FactionFollowsOwner the entity keeps the faction it was made with, whoever owns it.
    registry_ = RegistryOf(newOwner);
    if (config_->FactionFollowsOwner) faction_ = FactionOf(newOwner);
    Refresh();
}

const TypeInfo& PrerequisiteSource::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PrerequisiteSource>("PrerequisiteSource")
                                      .Base<ConditionalComponent>()
                                      .Interface<PrerequisiteProvider>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
