/*
 * Has a flying carrier land at the producer and hand the unit over there. Produce gathers what the
 * delivery needs in a shared Plan and queues Fly for the end of the frame; Fly creates the carrier
 * and gives it a chain of actions, one of which calls Arrive, and Arrive queues the spawn.
 * PlanRoute chooses between an entry from behind the owner's home and a crossing along the
 * producer's row. Fly and Arrive each test the producer again and refund instead of going on; a
 * refund in Fly leaves Arrive uncalled, so the price is returned at most once.
 */
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveredProduction.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Economy/OwnerRefund.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/AirTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Production/Delivery/DeliveryCarrier.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveryListener.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// How long a leaving carrier may fly outside the map before it is removed.
constexpr int32_t TicksOutsideOnLeaving = 25;

// An unknown type throws, but a known type without an air mover gives null, which Fly takes as no
// added height.
const AirMoverConfig* CarrierMoverOf(const SimulationWorld& world, const std::string& kind) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* carrier = descriptors != nullptr ? descriptors->TryGetValue(kind) : nullptr;
    if (carrier == nullptr) throw KeyNotFoundError(fmt::format("The delivery carrier '{}' is no entity type.", kind));
    return carrier->GetConfigOrDefault<AirMoverConfig>();
}

} // namespace

void EdgeDeliveredProductionConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ProductionExitSpawnerConfig::RuleSetLoaded(rules, owner);
    // Stored back in lower case, the form that CarrierMoverOf and CreateDeliveryCarrier receive
    // later.
    CarrierKind = AsciiLowerCase(CarrierKind);
    const EntityDescriptor* carrier = rules.Descriptors().TryGetValue(CarrierKind);
    if (carrier == nullptr)
        throw ContentError(fmt::format("The edge delivery's CarrierKind '{}' names no entity type.", CarrierKind));
    if (!carrier->HasConfig<AirMoverConfig>())
        throw ContentError(fmt::format("The edge delivery's carrier '{}' cannot fly.", CarrierKind));
}

std::unique_ptr<Object> EdgeDeliveredProductionConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EdgeDeliveredProduction>(this, ProductionExitSpawner::GivenFaction(context));
}

const TypeInfo& EdgeDeliveredProductionConfig::StaticType() {
    using C = EdgeDeliveredProductionConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("EdgeDeliveredProductionConfig")
                                      .Base<ProductionExitSpawnerConfig>()
                                      .Field("CarrierKind", &C::CarrierKind)
                                      .Field("EnterBehindHome", &C::EnterBehindHome)
                                      .Field("Facing", &C::Facing)
                                      .Field("ArrivalSound", &C::ArrivalSound)
                                      .Field("ArrivalNotice", &C::ArrivalNotice)
                                      .Field("ArrivalDelay", &C::ArrivalDelay)
                                      .Field("DepartureDelay", &C::DepartureDelay)
                                      .Field("LandingOffset", &C::LandingOffset)
                                      .Field("DeliveryTags", &C::DeliveryTags)
                                      .Creatable();
    return info;
}

// What a delivery carries from the order to the hand-over.
struct EdgeDeliveredProduction::Plan {
    // Holding the entity lets Fly and Arrive still ask whether it is dead or out of the world
    // after its removal.
    std::shared_ptr<SimEntity> Producer;
    ParticipantObject* Owner = nullptr;
    const EdgeDeliveredProductionConfig* Config = nullptr;
    const AirMoverConfig* CarrierMover = nullptr;
    // Null when the producer has no exit for the production type.
    ExitPoint* Exit = nullptr;
    EdgeDeliveredProduction* Component = nullptr;
    const EntityDescriptor* Producee = nullptr;
    std::string ProductionType;
    std::shared_ptr<TypeIndexedSet> CreationValues;
    int32_t Refund = 0;
    Route Way;
};

EdgeDeliveredProduction::EdgeDeliveredProduction(const EdgeDeliveredProductionConfig* config,
                                                 std::optional<std::string> faction)
    : ProductionExitSpawner(config, std::move(faction)), config_(config) {}

EdgeDeliveredProduction::Route EdgeDeliveredProduction::PlanRoute(const GridMap& map, PackedCell producerCell,
                                                                  PackedCell homeCell) const {
    const IntRect& bounds = map.Bounds();
    const int32_t grid = map.GridTypeValue();
    if (config_->EnterBehindHome) {
        const PackedCell centre = MapCoord(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2).ToCell(grid);
        const CellOffset v = homeCell.Difference(centre);
        // Four times the squared distance from the centre to home, in 64 bits so that the squares
        // do not overflow. Zero means that home is the centre cell: there is no direction to
        // extend and the division below would fail, so the row route is used.
        const int64_t n = 4 * (static_cast<int64_t>(v.X) * v.X + static_cast<int64_t>(v.Y) * v.Y);
        if (n != 0) {
            const int64_t diagonal =
                static_cast<int64_t>(bounds.Width) * bounds.Width + static_cast<int64_t>(bounds.Height) * bounds.Height;
            // Stretches the centre-to-home vector to about half the map's diagonal. For bounds of
            // 96 by 128 the squared diagonal is 25600; with v = (16, 12), n is 4 * 400 = 1600, the
            // quotient 16 and s 4, so the start lies (64, 48) beyond home. A home farther from the
            // centre than half the diagonal gives s = 0, and the start is home itself.
            const auto s = static_cast<int32_t>(IntegerSqrt(static_cast<uint32_t>(diagonal / n)));
            const PackedCell start = homeCell.Add(CellOffset(v.X * s, v.Y * s));
            const CellOffset towards = producerCell.Difference(start);
            // Start and exit are the same cell, so the carrier leaves the way it came; it begins
            // turned towards the producer.
            return {start, start, Int3Offset(towards.X, towards.Y, 0).Yaw()};
        }
    }
    // The row is taken in map coordinates, the ones the bounds are given in. With X 2 and width 60
    // the carrier starts at column 62, just past the last column 61, and leaves towards column 2.
    const MapCoord at = producerCell.ToMapCoord(grid);
    return {MapCoord(bounds.X + bounds.Width, at.V).ToCell(grid), MapCoord(bounds.X, at.V).ToCell(grid),
            config_->Facing};
}

bool EdgeDeliveredProduction::Produce(SimEntity& producer, const EntityDescriptor& producee,
                                      const std::string& productionType, const TypeIndexedSet& creationValues,
                                      int32_t refund) {
    if (IsDisabled() || IsPaused()) return false;
    SimulationWorld& world = producer.World();
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The producer's world has no map.");

    auto plan = std::make_shared<Plan>();
    plan->Producer = producer.shared_from_this();
    plan->Owner = producer.Owner();
    plan->Config = config_;
    // Looked up at the order, so an unknown carrier type throws before listeners are told or a
    // flight is queued.
    plan->CarrierMover = CarrierMoverOf(world, config_->CarrierKind);
    plan->Component = this;
    plan->Producee = &producee;
    plan->ProductionType = productionType;
    plan->CreationValues = std::make_shared<TypeIndexedSet>();
    // The plan outlives this call and the caller's reference, so it fills its own set with the
    // same value objects.
    for (const std::shared_ptr<Object>& value : creationValues.Items()) plan->CreationValues->Add(value);
    plan->Refund = refund;
    // Home is the owner's spawn point; for a producer without an owner its own cell stands in.
    const PackedCell home = plan->Owner != nullptr ? PackedCell(plan->Owner->SpawnPoint()) : producer.Location();
    plan->Way = PlanRoute(*map, producer.Location(), home);
    // Takes the first exit found and stops; with none, Exit stays null.
    for (ExitPoint* exit : ExitPoint::ExitsOf(producer, productionType)) {
        plan->Exit = exit;
        break;
    }
    for (EdgeDeliveryListener& listener : producer.All<EdgeDeliveryListener>()) listener.DeliveryComing(producer);
    world.AddFrameEndTask([plan](SimulationWorld& w) { Fly(w, plan); });
    return true;
}

void EdgeDeliveredProduction::Refund(const Plan& plan) { RefundToOwner(plan.Owner, plan.Refund); }

void EdgeDeliveredProduction::Fly(SimulationWorld& world, const std::shared_ptr<Plan>& plan) {
    SimEntity& producer = *plan->Producer;
    // The producer may have died or left the world since the order. No carrier exists yet, so the
    // refund closes the delivery.
    if (!producer.InWorld() || producer.IsDead()) {
        Refund(*plan);
        return;
    }
    const GridMap& map = *world.Map();
    Int3Position start = map.CellCentre(plan->Way.StartCell);
    if (plan->CarrierMover != nullptr) start.Z += plan->CarrierMover->CruiseHeight;
    std::shared_ptr<SimEntity> carrier =
        CreateDeliveryCarrier(world, plan->Config->CarrierKind, start, plan->Owner, plan->Way.Facing);

    // Without an exit the offset is zero and the cell to occupy is the producer's own.
    const CellOffset landingCell = plan->Exit != nullptr ? plan->Exit->Info().ExitCell : CellOffset(0, 0);
    const PackedCell occupied = producer.Location().Add(landingCell);
    // The move targets the producer itself. The lambda ignores the cell it is given and returns
    // the one worked out above, so the occupied cell is settled when the carrier sets off.
    carrier->AppendAction(std::make_shared<MoveAction>(
        *carrier, CommandTarget::Entity(plan->Producer), 0, plan->Config->LandingOffset, plan->Config->Facing,
        [occupied](PackedCell) { return std::vector<PackedCell>{occupied}; }, std::nullopt));
    // A delay of zero or less adds no wait, so the hand-over directly follows the landing. This
    // wait has to precede the callback, and the departure wait has to follow it.
    if (plan->Config->ArrivalDelay > 0)
        carrier->AppendAction(std::make_shared<WaitTicksAction>(plan->Config->ArrivalDelay, true));
    carrier->AppendAction(std::make_shared<CallbackAction>([plan](SimEntity& c) { Arrive(c.World(), plan); }));
    if (plan->Config->DepartureDelay > 0)
        carrier->AppendAction(std::make_shared<WaitTicksAction>(plan->Config->DepartureDelay, true));
    // Already in the chain when Arrive runs, so the carrier also departs after a refund there.
    carrier->AppendAction(
        AirTargetAction::ToTarget(*carrier, CommandTarget::Cell(map, plan->Way.ExitCell, 0), TicksOutsideOnLeaving));
    carrier->AppendAction(std::make_shared<DisposeEntityAction>());
}

void EdgeDeliveredProduction::Arrive(SimulationWorld& world, const std::shared_ptr<Plan>& plan) {
    SimEntity& producer = *plan->Producer;
    if (!producer.InWorld() || producer.IsDead()) {
        Refund(*plan);
        return;
    }
    for (EdgeDeliveryListener& listener : producer.All<EdgeDeliveryListener>()) listener.DeliveryArrived(producer);
    // The spawn waits for the end of the frame, so listeners have heard of the arrival before the
    // unit is made.
    world.AddFrameEndTask([plan](SimulationWorld&) {
        plan->Component->DoSpawn(*plan->Producer, *plan->Producee, plan->Exit, plan->ProductionType,
                                 *plan->CreationValues);
    });
    // With no owner there is no one to notify; the test stands after the hand-over is queued, so
    // the unit still comes.
    if (plan->Owner == nullptr) return;
    SimEntity* worldEntity = world.WorldEntity();
    // Notices are optional: without a world entity, or without ParticipantNotices on it, the
    // delivery is silent. Sound and text are skipped separately when empty.
    if (ParticipantNotices* notices =
            worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr) {
        if (!plan->Config->ArrivalSound.empty())
            notices->PlayNotification(*plan->Owner, "Speech", plan->Config->ArrivalSound, plan->Owner->FactionName());
        if (!plan->Config->ArrivalNotice.empty())
            notices->ShowTextNotification(*plan->Owner, plan->Config->ArrivalNotice);
    }
}

const TypeInfo& EdgeDeliveredProduction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EdgeDeliveredProduction>("EdgeDeliveredProduction").Base<ProductionExitSpawner>();
    return info;
}

} // namespace Veltor::Common
