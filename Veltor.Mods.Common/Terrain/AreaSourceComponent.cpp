/*
 * Ties sources in the world's area-source registry to entities and to the map editor's placed
 * records. CheckRules refuses rules whose world lacks the registry, and RegistryOf tests again at
 * run time against the actual world. A component looks the registry up once, in its constructor,
 * then adds a source on entering the world and removes it by the stored id on leaving. An editor
 * record has its id carried in a token instead.
 */
#include "Veltor.Mods.Common/Terrain/AreaSourceComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedEntityRecord.h"
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Common {

namespace {

// The user text serves only the error message. Callers get a reference and need no null check of
// their own.
AreaSourceRegistry& RegistryOf(SimulationWorld& world, std::string_view user) {
    AreaSourceRegistry* registry = AreaSourceRegistry::Of(world);
    if (registry == nullptr)
        throw NullReferenceError(
            fmt::format("The area source of {} finds no area-source registry on the world.", user));
    return *registry;
}

} // namespace

std::any AreaSourceComponentConfig::AddForEditorRecord(const PlacedEntityRecord& record, SimulationWorld& world) const {
    // The std::any holds exactly the type Add returns, and RemoveForEditorRecord accepts int32_t
    // alone, so the two must change together.
    return RegistryOf(world, "a placed record").Add(record.CenterPosition(), Range, Value, VectorValue);
}

void AreaSourceComponentConfig::RemoveForEditorRecord(const PlacedEntityRecord&, SimulationWorld& world,
                                                      const std::any& token) const {
    // The pointer form of any_cast yields null for an empty token or another type instead of
    // throwing std::bad_any_cast, so the error below is raised. The match is exact: a token
    // holding an int64_t is refused.
    const int32_t* id = std::any_cast<int32_t>(&token);
    if (id == nullptr) throw InvalidCastError("The token does not name an area source of a placed record.");
    RegistryOf(world, "a placed record").Remove(*id);
}

void AreaSourceComponentConfig::CheckRules(const RuleSet& rules) const {
    // Rules without a world descriptor fail with the same error as rules whose descriptor lacks
    // the registry.
    const EntityDescriptor* world = rules.Descriptors().TryGetValue(std::string(GridMap::WorldDescriptorName));
    if (world == nullptr || !world->HasConfig<AreaSourceRegistryConfig>())
        throw ContentError(std::string(MissingRegistryMessage));
}

std::unique_ptr<Object> AreaSourceComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AreaSourceComponent>(context.Entity(), *this);
}

const TypeInfo& AreaSourceComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AreaSourceComponentConfig>("AreaSourceComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Interface<EditorOptionSource>()
                                      .Field("Range", &AreaSourceComponentConfig::Range)
                                      .Field("Value", &AreaSourceComponentConfig::Value)
                                      .Field("VectorValue", &AreaSourceComponentConfig::VectorValue)
                                      .Creatable();
    return info;
}

// Both pointers are kept without ownership, so the configuration and the world's registry must
// outlive the component.
AreaSourceComponent::AreaSourceComponent(SimEntity& entity, const AreaSourceComponentConfig& config)
    : config_(&config), registry_(&RegistryOf(entity.World(), entity.ToString())) {}

void AreaSourceComponent::AddedToWorld(SimEntity& entity) {
    // Each entry overwrites the id, so the previous source has to be removed first or its id is
    // lost.
    sourceId_ = registry_->Add(entity.CenterPosition(), config_->Range, config_->Value, config_->VectorValue);
}

// The id is not reset, so SourceId still reports the removed source until the next entry.
void AreaSourceComponent::RemovedFromWorld(SimEntity&) { registry_->Remove(sourceId_); }

const TypeInfo& AreaSourceComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AreaSourceComponent>("AreaSourceComponent")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
