#pragma once

// Makes an entity a source of the world's area-source registry while it is
// in the world: a circle of Range around the centre where it entered, with
// the configured values. Each stay in the world is its own source (a new id
// each time); the source stays where it was made when the entity moves. The
// configuration also gives the map editor's placed records their sources,
// and refuses a rule set whose world keeps no registry.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionSource.h"

#include <any>
#include <cstdint>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class AreaSourceRegistry;
class PlacedEntityRecord;

class AreaSourceComponentConfig final : public ComponentConfig, public RuleSetLoadedHook, public EditorOptionSource {
public:
    static constexpr WorldLength DefaultRange{10240};
    static constexpr std::string_view MissingRegistryMessage =
        "Area sources need the world to keep an area-source registry (AreaSourceRegistryConfig).";

    WorldLength Range = DefaultRange;
    float Value = 0;
    Float3Vector VectorValue;

    // The source of a map-editor record, at the record's centre, in the
    // registry of the world's own entity; the token holds its id.
    // NullReferenceError when the world keeps no registry.
    std::any AddForEditorRecord(const PlacedEntityRecord& record, SimulationWorld& world) const;
    // Removes the source the token names (whichever record it was made
    // for). InvalidCastError for a token that AddForEditorRecord did not make.
    void RemoveForEditorRecord(const PlacedEntityRecord& record, SimulationWorld& world, const std::any& token) const;
    // The map editor asks for and hands back its records' sources through these.
    std::any CreateEditorOption(const PlacedEntityRecord& record, SimulationWorld& world) const override {
        return AddForEditorRecord(record, world);
    }
    void ReleaseEditorOption(const PlacedEntityRecord& record, SimulationWorld& world,
                             const std::any& option) const override {
        RemoveForEditorRecord(record, world, option);
    }

    // ContentError with MissingRegistryMessage when the rule set's world
    // descriptor has no AreaSourceRegistryConfig.
    void CheckRules(const RuleSet& rules) const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) override { CheckRules(rules); }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class AreaSourceComponent final : public Object, public AddedToWorldListener, public RemovedFromWorldListener {
public:
    // NullReferenceError naming the entity when the world keeps no registry.
    AreaSourceComponent(SimEntity& entity, const AreaSourceComponentConfig& config);

    const AreaSourceComponentConfig& Config() const noexcept { return *config_; }
    // The id of the last source made; -1 before the first.
    int32_t SourceId() const noexcept { return sourceId_; }

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AreaSourceComponentConfig* config_;
    AreaSourceRegistry* registry_;
    int32_t sourceId_ = -1;
};

} // namespace Veltor::Common
