/*
 * Plays short sprite effects in random visible cells that show one of the configured resource
 * types. OnWorldLoaded must come first: it stores the world renderer and finds the resource
 * renderer that Tick asks what each cell shows. Tick counts down, picks a share of the matching
 * cells, queues one effect per picked cell for the end of the frame and draws the next interval.
 * Its random choices come from the world's local generator.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawner.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawnerConfig.h"

#include <string>

namespace Veltor::Tesk {

ResourceCellEffectSpawner::ResourceCellEffectSpawner(const ResourceCellEffectSpawnerConfig& config,
                                                     SimulationWorld& world, const SequenceCache* sequences)
    : config_(&config), world_(&world), sequences_(sequences) {
    // Drawn in the body because NextInterval reads the config and world pointers set just above.
    // The first burst therefore waits a full interval too.
    ticksLeft_ = NextInterval();
}

int32_t ResourceCellEffectSpawner::NextInterval() {
    return Common::PickFromIntRange(&world_->LocalRandom(), config_->Interval);
}

void ResourceCellEffectSpawner::OnWorldLoaded(SimulationWorld& world, WorldRenderer& worldRenderer) {
    worldRenderer_ = &worldRenderer;
    // Cleared first, so that a world without a matching renderer leaves Tick idle.
    resourceRenderer_ = nullptr;
    if (world.WorldEntity() == nullptr) return;
    for (Common::ResourceRenderer& renderer : world.WorldEntity()->All<Common::ResourceRenderer>())
        if (DrawsConfiguredType(renderer)) {
            resourceRenderer_ = &renderer;
            break;
        }
}

bool ResourceCellEffectSpawner::DrawsConfiguredType(const Common::ResourceRenderer& renderer) const {
    // One kind in common is enough; the first renderer that has one is used.
    for (const std::string& kind : renderer.KindNames())
        if (config_->ResourceTypes.contains(kind)) return true;
    return false;
}

Int3Position ResourceCellEffectSpawner::CellPosition(PackedCell cell) const { return world_->Map()->CellCentre(cell); }

void ResourceCellEffectSpawner::Tick(SimEntity&) {
    // The countdown stands still while any of these is absent.
    if (worldRenderer_ == nullptr || resourceRenderer_ == nullptr || sequences_ == nullptr || world_->Map() == nullptr)
        return;
    // An interval of 3 lets the third tick through; 1 or less lets each tick through.
    if (--ticksLeft_ > 0) return;

    const GridMap& map = *world_->Map();
    std::vector<PackedCell> candidates;
    for (ProjectedMapCoord pc : worldRenderer_->Viewport().VisibleCells()) {
        const PackedCell cell = pc.ToMapCoord().ToCell(map.GridTypeValue());
        // Off the map: no burst and no new countdown, the next tick tries again.
        if (!map.Contains(cell)) return;
        // Asks what is drawn, not what the field holds; an empty kind means nothing to match.
        const std::string shown = resourceRenderer_->GetRenderedKind(cell);
        if (!shown.empty() && config_->ResourceTypes.contains(shown)) candidates.push_back(cell);
    }

    MtRandom& random = world_->LocalRandom();
    const int64_t percentage = Common::PickFromIntRange(&random, config_->CellPercentage);
    // Widened to 64 bits before multiplying, and worked out before the candidates are moved away
    // below.
    const int64_t share = static_cast<int64_t>(candidates.size()) * percentage;
    // At least one cell is asked for: 10 cells at 5 percent give share 50 and count 1, while 150
    // cells at 3 percent give 450 and count 4.
    const int64_t count = share < 200 ? 1 : share / 100;
    lastBurst_.clear();
    // Taking the front of a shuffled list picks random cells without choosing the same entry
    // twice. With no candidates the burst stays empty.
    for (PackedCell cell : Common::ShuffleSequence(std::move(candidates), random)) {
        if (static_cast<int64_t>(lastBurst_.size()) >= count) break;
        lastBurst_.push_back(cell);
    }
    for (PackedCell cell : lastBurst_) {
        const Int3Position position = CellPosition(cell);
        const SequenceCache* sequences = sequences_;
        const ResourceCellEffectSpawnerConfig* config = config_;
        // The task captures copies and not the spawner itself, but the config and sequences must
        // still exist when it runs.
        world_->AddFrameEndTask([position, sequences, config](SimulationWorld& world) {
            if (config->Sequences.empty()) return;
            // Drawn per cell when the task runs, so one burst can mix sequences.
            const std::string sequence = RandomElement(config->Sequences, world.LocalRandom());
            world.AddEffect(Common::PositionedSpriteEffect::AtPosition(position, world, *sequences, config->Image,
                                                                       sequence, config->Palette, false, 0));
        });
    }
    // Reached after an empty burst as well, so the next attempt waits a new interval.
    ticksLeft_ = NextInterval();
}

const TypeInfo& ResourceCellEffectSpawner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceCellEffectSpawner>("ResourceCellEffectSpawner")
                                      .Interface<TickingComponent>()
                                      .Interface<WorldShownListener>();
    return info;
}

} // namespace Veltor::Tesk
