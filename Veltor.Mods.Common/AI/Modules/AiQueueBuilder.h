#pragma once

// The building work of the base module for one production-queue type: when
// to look again, which building to start in an idle queue, and where to put
// a building whose production has finished. It queues start, place and
// cancel commands through the bot, throttles itself after placements fail
// in a row, and remembers whether water-side building is possible at all.
// Every draw is from the world's local generator; nothing here is hashed.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class AiBaseModule;
class AiBaseModuleConfig;
class BotController;
class FootprintComponentConfig;
class ProductionQueue;
class ResourceAccount;
class ResourceLayer;
class SupplyBalanceComponent;

// Where a finished building goes: the cell and the placement variant (0 for
// the descriptor itself).
struct AiBuildSite {
    PackedCell Cell;
    int32_t Variant = 0;
    bool operator==(const AiBuildSite&) const noexcept = default;
};

class AiQueueBuilder {
public:
    enum class SiteKind : int32_t { NearBase = 0, TowardEnemy = 1, Economy = 2 };
    enum class Water : int32_t { Untested = 0, Enough = 1, Missing = 2, NoCheck = 3 };

    // The module outlives its builders; the power, account and resource
    // layer may be null.
    AiQueueBuilder(std::string queueType, AiBaseModule& module, ParticipantObject& participant,
                   SupplyBalanceComponent* power, ResourceAccount* account, ResourceLayer* resourceLayer);

    const std::string& QueueType() const noexcept { return queueType_; }
    int32_t WaitTicks() const noexcept { return waitTicks_; }
    void SetWaitTicks(int32_t value) noexcept { waitTicks_ = value; }
    int32_t FailureCount() const noexcept { return failureCount_; }
    int32_t FailurePauseTicks() const noexcept { return failurePauseTicks_; }
    Water WaterState() const noexcept { return waterState_; }
    int32_t PowerReserve() const noexcept { return powerReserve_; }
    const std::vector<SimEntity*>& OwnBuildings() const noexcept { return ownBuildings_; }

    // The module's call for the current builder, every world tick, with
    // the participant's enabled queues of this type.
    void Tick(BotController& bot, std::span<ProductionQueue* const> queues);
    // True when the queue is busy or was given work.
    bool TickQueue(BotController& bot, ProductionQueue& queue);
    const EntityDescriptor* ChooseNextBuilding(ProductionQueue& queue);
    // The best scoring candidate (ties go to the first in buildable order),
    // or a drawn one without a score.
    const EntityDescriptor* PickProducible(const std::set<std::string>& names,
                                           std::span<const EntityDescriptor* const> buildable, bool byPowerYield);
    bool HasPowerFor(const EntityDescriptor& descriptor) const;
    std::optional<AiBuildSite> ChooseSite(const EntityDescriptor& descriptor, bool nearBase, SiteKind kind);
    std::optional<AiBuildSite> FindSite(const EntityDescriptor& descriptor, PackedCell centre, PackedCell target,
                                        int32_t inner, int32_t outer, bool nearBase);

    bool IsOwn(const SimEntity& entity) const noexcept;
    // The participant's entities with a footprint, and those that provide
    // build area.
    std::vector<SimEntity*> Buildings() const;
    int32_t ProviderCount() const;

    // The supply the descriptor's contributions that start enabled add.
    static int32_t PowerYield(const EntityDescriptor& descriptor);
    // The reserve for a number of owned buildings: floor plus a step per
    // StepSize buildings, held between floor and ceiling (the floor wins
    // when it lies above the ceiling).
    static int32_t ReserveFor(const AiBaseModuleConfig& config, int32_t buildings) noexcept;
    // The direction of the horizontal vector (dx, dy) in the arc-sine form
    // placement facings are compared in; 0 for the zero vector.
    static TurnAngle FacingToward(int32_t dx, int32_t dy);
    // The choice (0 the descriptor itself, k variant k) whose facing lies
    // closest to angle; the first of equal ones wins.
    static int32_t ClosestFacing(std::span<const TurnAngle> facings, int32_t variantCount, TurnAngle angle);
    // Whether a count of a name still fits its share of the buildings.
    static bool ShareAllows(int32_t count, int32_t share, int32_t buildings) noexcept;

private:
    const AiBaseModuleConfig& Config() const noexcept;
    int64_t Funds() const noexcept;
    bool LowPower() const noexcept;
    bool WaterNearby() const;
    // Picks from names; the power pick stands in when the choice lacks power.
    const EntityDescriptor* PickWithPower(const std::set<std::string>& names,
                                          std::span<const EntityDescriptor* const> buildable,
                                          const EntityDescriptor* power, const char* reason);
    int32_t OwnedOfName(const std::string& name) const;
    std::optional<AiBuildSite> PlugSite(const EntityDescriptor& descriptor) const;
    void Debug(std::string_view format, std::vector<std::string> arguments) const;

    std::string queueType_;
    AiBaseModule* module_;
    SimulationWorld* world_;
    ParticipantObject* participant_;
    SupplyBalanceComponent* power_;
    ResourceAccount* account_;
    ResourceLayer* resourceLayer_;
    std::vector<SimEntity*> ownBuildings_;
    int32_t waitTicks_ = 0;
    int32_t failureCount_ = 0;
    int32_t failurePauseTicks_;
    int32_t baseRecheckTicks_ = 0;
    int32_t cachedProviderCount_ = 0;
    int32_t cachedBuildingCount_ = 0;
    int32_t powerReserve_;
    bool startedThisTick_ = false;
    Water waterState_;
};

} // namespace Veltor::Common
