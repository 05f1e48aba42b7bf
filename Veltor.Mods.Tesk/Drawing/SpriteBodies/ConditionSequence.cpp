/*
 * Turns where an entity rests into animation changes on a body. OnCreated caches the mover and the
 * footprint, and Tick asks ConditionHolds, which tests cells through CellPasses. The answer is
 * compared with active_, so a sequence is started on a change and not again while the condition
 * stays the same.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequence.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"

namespace Veltor::Tesk {

ConditionSequence::ConditionSequence(EntityInitContext& init, const ConditionSequenceConfig& config)
    : ConditionalComponentOf(&config), body_(&Common::RequireNamedBody(init.Entity(), config.Body)) {}

void ConditionSequence::OnCreated(SimEntity& entity) {
    // Takes the first match of each kind. Either pointer may stay null: without a mover the entity
    // counts as not moving, and without a footprint only the cell of its location is tested.
    for (const Common::MovingStateSource& mover : entity.All<Common::MovingStateSource>()) {
        mover_ = &mover;
        break;
    }
    for (const Common::CellOccupier& footprint : entity.All<Common::CellOccupier>()) {
        footprint_ = &footprint;
        break;
    }
    ConditionalComponent::OnCreated(entity);
}

bool ConditionSequence::CellPasses(const SimEntity& entity, PackedCell cell) const {
    // Dereferenced without a test, so callers must know that the world has a map; ConditionHolds
    // checks this before it calls.
    const GridMap& map = *entity.World().Map();
    // Must precede the terrain lookup, which is only made for cells inside the map.
    if (!map.Contains(cell)) return false;
    const std::string_view type = map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell));
    return Config().TerrainTypes.find(std::string(type)) != Config().TerrainTypes.end();
}

bool ConditionSequence::ConditionHolds(const SimEntity& entity) const {
    if (mover_ != nullptr && mover_->IsMovingNow()) return false;
    const GridMap* map = entity.World().Map();
    if (map == nullptr || map->HeightAboveTerrain(entity.CenterPosition()) > 0) return false;
    if (footprint_ == nullptr) return CellPasses(entity, entity.Location());
    // One passing cell is enough: with four cells taken and one of them on a listed type, the
    // condition holds. A footprint that takes no cells gives false.
    for (const auto& [cell, slot] : footprint_->CellsTaken())
        if (CellPasses(entity, cell)) return true;
    return false;
}

void ConditionSequence::Tick(SimEntity& entity) {
    // active_ keeps its value while the component is disabled, so a change that happened meanwhile
    // is acted on at the first enabled tick.
    if (IsDisabled()) return;
    const bool holds = ConditionHolds(entity);
    const ConditionSequenceConfig& config = Config();
    if (holds && !active_) {
        if (!body_->Body().HasSequence(config.ActiveSequence)) return;
        active_ = true;
        // The callback holds this component and the entity by address, so both must still exist
        // when the sequence ends. It does not look at active_ again before it starts the loop.
        body_->PlayOnceThen(entity, config.ActiveSequence, [this, &entity] {
            if (body_->Body().HasSequence(Config().ExtraSequence)) body_->PlayLooping(entity, Config().ExtraSequence);
        });
    } else if (!holds && active_) {
        if (!body_->Body().HasSequence(config.InactiveSequence)) return;
        active_ = false;
        // The empty callback means that nothing is chained after the inactive sequence from here.
        body_->PlayOnceThen(entity, config.InactiveSequence, {});
    }
}

const TypeInfo& ConditionSequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConditionSequence>("ConditionSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Tesk
