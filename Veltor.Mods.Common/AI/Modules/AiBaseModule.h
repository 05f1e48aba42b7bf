#pragma once

// The base building of a computer participant, an AI module on the
// participant's own entity. It keeps one AiQueueBuilder per queue type it
// serves (build types, then defense types) and ticks one of them per world
// tick in rotation, counts the items at the head of the participant's
// queues, sweeps its production buildings' rally points over RallyInterval
// ticks, keeps the base and defense cells, announces the defense cell when
// an enemy attacks one of its buildings, and tells the other modules to
// hold unit production back until the economy stands.
//
// None of this is hashed: only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/Modules/AiQueueBuilder.h"
#include "Veltor.Mods.Common/AI/Modules/UnitProductionPause.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextEntry;
class TextNode;
}

namespace Veltor::Common {

class AiBaseModuleConfig;
class GatheringPoint;
class GroundMovementServices;
class PathConnectivityService;
class TerrainMovementRules;
class ProductionQueue;
class ResourceAccount;
class ResourceLayer;
class SupplyBalanceComponent;

class AiBaseModule final : public AiModuleComponent,
                           public UnitProductionPause,
                           public SavedDataComponent,
                           public EntityDisposingListener {
public:
    // The saved defense cell's key (the base cell's is shared).
    static constexpr std::string_view DefenseCellKey = "DefenseCell";

    AiBaseModule(SimEntity& entity, const AiBaseModuleConfig& config);
    ~AiBaseModule() override;

    const AiBaseModuleConfig& Config() const noexcept { return *config_; }
    const std::vector<std::unique_ptr<AiQueueBuilder>>& Builders() const noexcept { return builders_; }
    int32_t CurrentBuilder() const noexcept { return currentBuilder_; }
    int32_t RallyCountdown() const noexcept { return rallyCountdown_; }
    void SetRallyCountdown(int32_t value) noexcept { rallyCountdown_ = value; }
    std::size_t RallyQueueSize() const noexcept { return rallyQueue_.size(); }
    const OrderedMap<std::string, int32_t>& ProducingCount() const noexcept { return producingCount_; }
    int32_t ProducingCountOf(const std::string& name) const;
    const std::vector<PositionListener*>& Listeners() const noexcept { return listeners_; }

    void BotAttached(BotController&) override {}
    void Tick(BotController& bot) override;
    void OnAttacked(BotController& bot, SimEntity& victim, const DamageEvent& damage) override;

    // True while production may go on as far as the economy is concerned.
    bool HasEnoughEconomy() const;
    bool IsPaused() const override { return !IsDisabled() && !HasEnoughEconomy(); }
    PackedCell PickBaseCell() const { return RandomBaseCell(anchorIndex_); }
    bool IsOwn(const SimEntity& entity) const noexcept { return entity.Owner() == participant_; }

    // The participant's enabled queues of the type, in registry order.
    std::vector<ProductionQueue*> QueuesOfType(const std::string& type) const;
    // A new rally cell for the building unless its first one still serves.
    void CheckRallyPoint(BotController& bot, SimEntity& building, const GatheringPoint& rally);
    // Reachable from the building for every movement class (when the world
    // answers connectivity) and, for a building with a footprint, a cell
    // that footprint could stand on.
    bool IsRallyCellValid(PackedCell rallyCell, const SimEntity& building,
                          std::span<const TerrainMovementRules* const> movementClasses) const;
    PackedCell ChooseRallyCell(const SimEntity& building) const;
    // The movement classes of the units the building's production makes:
    // its own queues' or, without any, those of the owner's queues whose
    // type it produces for; each class once, in the order first met.
    std::vector<const TerrainMovementRules*> MovementClassesFor(const SimEntity& building) const;

    // How many entries a sweep step takes so that the stack is empty by
    // the end of the countdown (rounded up; countdown at least 1).
    static int32_t RallyStepCount(std::size_t queued, int32_t countdown) noexcept;

    std::optional<std::vector<TextEntry>> SaveState() const;
    // Nothing in a replay; each key present sets its cell, parsed before
    // anything changes (the data tree's parse error names the key).
    void LoadState(const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override;
    void RestoreSavedData(SimEntity&, const TextNode& data) override { LoadState(data); }

    void Dispose();
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    int32_t FirstCountdownInterval() const override { return 0; }

private:
    struct RallyEntry {
        std::shared_ptr<SimEntity> Building;
        const GatheringPoint* Rally;
    };

    void SweepRallyPoints(BotController& bot);

    const AiBaseModuleConfig* config_;
    ParticipantObject* participant_;
    SupplyBalanceComponent* power_ = nullptr;
    ResourceAccount* account_ = nullptr;
    ResourceLayer* resourceLayer_ = nullptr;
    const PathConnectivityService* pathService_ = nullptr;
    GroundMovementServices* movementServices_ = nullptr;
    std::vector<PositionListener*> listeners_;
    OrderedMap<std::string, int32_t> producingCount_;
    std::vector<RallyEntry> rallyQueue_;
    std::vector<std::unique_ptr<AiQueueBuilder>> builders_;
    OwnedEntityIndex economyIndex_;
    OwnedEntityIndex powerIndex_;
    OwnedEntityIndex anchorIndex_;
    OwnedEntityIndex unitFactoryIndex_;
    int32_t rallyCountdown_ = 0;
    int32_t currentBuilder_ = 0;
};

} // namespace Veltor::Common
