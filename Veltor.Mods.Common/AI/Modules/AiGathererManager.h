#pragma once

// The gatherer manager of a computer participant, an AI module on the
// participant's own entity. It keeps the participant's resource gatherers
// working: each tick it looks at the gatherers still queued for this rescan
// period until one is handled, sending an idle gatherer to the nearest free
// resource cell of a kind it takes by a path search that makes cells near
// enemies dearer. Every RescanInterval ticks it refreshes the list of
// gatherers and queues them all again, and while the participant has fewer
// gatherers than depots it asks the first unit request listener for one.
//
// The resource cells are followed through the resource layer's notification
// from the moment the world has loaded. Nothing here is hashed and nothing
// is reserved or activated: only the gather commands it queues reach the
// peers. Lists keep the order entities were found; draws are from the
// world's local generator.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/Modules/GathererRecord.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class AiGathererManagerConfig;
class KeyedEntityRegistry;
class ResourceCellFeed;
class ResourceFieldFeed;
class UnitRequestListener;

class AiGathererManager final : public AiModuleComponent, public WorldLoadedListener, public EntityDisposingListener {
public:
    // A danger block: cells (X * size .. X * size + size - 1, likewise Y).
    struct Block {
        int32_t X = 0;
        int32_t Y = 0;
        bool operator==(const Block&) const = default;
    };
    using GathererMap = OrderedMap<const SimEntity*, std::shared_ptr<GathererRecord>>;

    AiGathererManager(SimEntity& entity, const AiGathererManagerConfig& config);
    ~AiGathererManager() override;

    const AiGathererManagerConfig& ManagerConfig() const noexcept { return *config_; }
    const GathererMap& Gatherers() const noexcept { return gatherers_; }
    const std::deque<std::shared_ptr<GathererRecord>>& GathererQueue() const noexcept { return queue_; }
    const OwnedEntityIndex& DepotIndex() const noexcept { return depotIndex_; }
    const OwnedEntityIndex& GathererIndex() const noexcept { return gathererIndex_; }
    const OrderedMap<PackedCell, std::string>& ResourceCells() const noexcept { return resourceCells_; }
    // Null where the world has no resource layer.
    ResourceCellFeed* ResourceLayer() const noexcept { return feed_; }
    KeyedEntityRegistry* ClaimRegistry() const noexcept { return claims_; }
    const std::vector<UnitRequestListener*>& UnitRequestListeners() const noexcept { return listeners_; }
    int32_t RescanCountdown() const noexcept { return Countdown().Value(); }

    // Owned by someone else than the participant's entity, dead, or out of
    // the world.
    bool IsGathererGone(const SimEntity& entity) const;

    // Fills the resource cells from the layer and follows its changes. A
    // module that is off (its bot type plays for nobody here) does so only
    // once it is first switched on: every participant carries a module of
    // each bot type, and a copy of the map's resources apiece for modules
    // that never run cost a load more than the world's own layer.
    void WorldLoaded(SimulationWorld& world) override;
    // With a kind the cell holds it; without, it leaves the map.
    void ResourceCellChanged(PackedCell cell, const std::optional<std::string>& kind);

    void BotAttached(BotController&) override {}
    void Tick(BotController& bot) override;
    void OnAttacked(BotController&, SimEntity&, const DamageEvent&) override {}

    // True once the record was dealt with, which ends this tick's queue.
    bool HandleGatherer(BotController& bot, GathererRecord& record);
    // The terrain target of the nearest free cell the gatherer takes, by a
    // path from its host (or itself) with the block danger added to every
    // cell; the none target when no path reaches one.
    CommandTarget FindGatherCell(const GathererRecord& record) const;
    // A record of the entity's components as they are now.
    static std::shared_ptr<GathererRecord> MakeRecord(SimEntity& entity);

    // The block of the cell; DivideByZeroError for a size of 0.
    static Block CellToBlock(PackedCell cell, int32_t size);
    // minCost x weight x the living enemies of the unit's owner inside the
    // square of half side size cells around the block's centre cell, in
    // 32-bit arithmetic that wraps.
    static int32_t BlockDanger(const SimulationWorld& world, Block block, int32_t size, const SimEntity& unit,
                               int32_t minCost, int32_t weight);

    // The indexes stop following the world, and the layer is no longer
    // followed.
    void Dispose();
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    // The first rescan comes after a draw below RescanInterval.
    int32_t FirstCountdownInterval() const override;

private:
    void FollowResourceCells(const SimulationWorld& world);
    void Rescan();
    void RequestGatherer(BotController& bot);

    const AiGathererManagerConfig* config_;
    ParticipantObject* player_;
    GathererMap gatherers_;
    std::deque<std::shared_ptr<GathererRecord>> queue_;
    OwnedEntityIndex depotIndex_;
    OwnedEntityIndex gathererIndex_;
    OrderedMap<PackedCell, std::string> resourceCells_;
    ResourceCellFeed* feed_ = nullptr;
    // The feed over the world's resource field, where no component offers
    // one of its own.
    std::unique_ptr<ResourceFieldFeed> fieldFeed_;
    std::optional<EventHandlerId> following_;
    bool worldLoaded_ = false;
    // What the layer's handler reaches this object through.
    std::shared_ptr<AiGathererManager*> self_ = std::make_shared<AiGathererManager*>(this);
    KeyedEntityRegistry* claims_ = nullptr;
    std::vector<UnitRequestListener*> listeners_;
};

} // namespace Veltor::Common
