/*
 * Delivers produced units by air: the config half checks at rule loading that the carrier type
 * exists and can fly, and the component half turns one order into a chain of deferred steps.
 * Produce fills a shared job and queues Dispatch, Dispatch gives the carrier its actions, a
 * callback among them runs Arrive, and Arrive queues DoSpawn, which queues the creation of the
 * unit. The job travels by shared pointer, so it lives while a step still waits for it. Dispatch
 * and Arrive each stop the delivery when they refund, so a price goes back at most once.
 */
#include "Veltor.Mods.Common/Production/Delivery/CarrierDeliveryProduction.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Economy/OwnerRefund.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Production/Delivery/DeliveryCarrier.h"
#include "Veltor.Mods.Common/Production/Delivery/DeliveryListener.h"
#include "Veltor.Mods.Common/Production/Delivery/ProducerLink.h"
#include "Veltor.Mods.Common/Production/Delivery/RallyCellMove.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace Veltor::Common {

namespace {

// The last column a cell can name (X is a signed 12-bit field): maps
// wider than about 1024 cells would otherwise put the entry cell on the
// far side of the map.
constexpr int32_t LastCellColumn = 2047;

// Null stands for both an unknown type and a type without an air mover, so the result of a failed
// lookup can be passed straight in.
const AirMoverConfig* FlightOf(const EntityDescriptor* descriptor) {
    return descriptor != nullptr ? descriptor->GetConfigOrDefault<AirMoverConfig>() : nullptr;
}

} // namespace

void CarrierDeliveryProductionConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ProductionExitSpawnerConfig::RuleSetLoaded(rules, owner);
    // The lower-case form is stored back, so the lookup here, the one in CarrierHeight and the
    // creation in Dispatch share one key: 'Carrier' in the rules becomes 'carrier'.
    CarrierName = AsciiLowerCase(CarrierName);
    const EntityDescriptor* carrier = rules.Descriptors().TryGetValue(CarrierName);
    // Tested before flight, since FlightOf gives null in both cases and the two errors could not
    // be told apart.
    if (carrier == nullptr)
        throw ContentError(fmt::format("The CarrierDeliveryProductionConfig of '{}' names the carrier '{}', which is "
                                       "no entity type.",
                                       owner.Name, CarrierName));
    if (FlightOf(carrier) == nullptr)
        throw ContentError(fmt::format("The CarrierDeliveryProductionConfig of '{}' names the carrier '{}', which "
                                       "cannot fly.",
                                       owner.Name, CarrierName));
}

std::unique_ptr<Object> CarrierDeliveryProductionConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CarrierDeliveryProduction>(this, ProductionExitSpawner::GivenFaction(context));
}

const TypeInfo& CarrierDeliveryProductionConfig::StaticType() {
    using C = CarrierDeliveryProductionConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CarrierDeliveryProductionConfig")
                                      .Base<ProductionExitSpawnerConfig>()
                                      .Field("CarrierName", &C::CarrierName)
                                      .Field("ArrivalSound", &C::ArrivalSound)
                                      .Field("ArrivalSpeech", &C::ArrivalSpeech)
                                      .Field("ArrivalText", &C::ArrivalText)
                                      .Creatable();
    return info;
}

// One delivery, from the order to the hand-over. The producer is held so
// that a producer disposed meanwhile reads as gone instead of dangling.
struct CarrierDeliveryProduction::CarrierDeliveryJob {
    std::shared_ptr<SimEntity> Producer;
    // The owner at the time of the order; a refund goes here even if the producer has changed
    // hands since.
    ParticipantObject* Owner = nullptr;
    std::string CarrierName;
    CarrierDeliveryProduction* Component = nullptr;
    const EntityDescriptor* Descriptor = nullptr;
    // Null when no exit was selected; the producer's own cell is then the drop cell.
    ExitPoint* Exit = nullptr;
    std::string ProductionType;
    std::shared_ptr<TypeIndexedSet> CreationValues;
    int32_t RefundAmount = 0;
    Route Way;
};

CarrierDeliveryProduction::CarrierDeliveryProduction(const CarrierDeliveryProductionConfig* config,
                                                     std::optional<std::string> faction)
    : ProductionExitSpawner(config, std::move(faction)), config_(config) {}

CarrierDeliveryProduction::Route CarrierDeliveryProduction::PlanRoute(const IntRect& bounds, PackedCell dropCell) {
    // With bounds of X 1 and width 128, a drop cell at column 40 gives entry column 168 and leave
    // column 1 - 5 = -4. With width 1000 and drop column 1500 the sum of 2500 does not fit a cell
    // and is held at 2047.
    const int32_t entryX = std::min(dropCell.X() + bounds.Width, LastCellColumn);
    // The entry cell keeps the drop cell's layer, while the leave cell is put on layer 0.
    return {dropCell, PackedCell(entryX, dropCell.Y(), dropCell.Layer()),
            PackedCell(bounds.X - LeaveColumns, dropCell.Y(), 0)};
}

bool CarrierDeliveryProduction::Produce(SimEntity& producer, const EntityDescriptor& producee,
                                        const std::string& productionType, const TypeIndexedSet& creationValues,
                                        int32_t refund) {
    // Refusing comes before any side effect: no listener is told and nothing is queued.
    if (IsDisabled() || IsPaused()) return false;
    SimulationWorld& world = producer.World();
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The producer's world has no map.");

    auto job = std::make_shared<CarrierDeliveryJob>();
    job->Producer = producer.shared_from_this();
    job->Owner = producer.Owner();
    job->Component = this;
    job->Descriptor = &producee;
    job->ProductionType = productionType;
    job->CreationValues = std::make_shared<TypeIndexedSet>();
    // The caller's set is passed by reference and may be gone when the carrier arrives, so the job
    // fills a set of its own. The value objects in it are shared, not cloned.
    for (const std::shared_ptr<Object>& value : creationValues.Items()) job->CreationValues->Add(value);
    job->RefundAmount = refund;
    // Chosen once, at the order; the same exit serves the route now and the spawn on arrival.
    job->Exit = SelectExit(producer, producee, productionType);
    const PackedCell producerCell = producer.Location();
    // ExitCell is an offset from the producer's cell: a producer at (20, 30) with ExitCell (1, 2)
    // has its drop cell at (21, 32).
    job->Way =
        PlanRoute(map->Bounds(), job->Exit != nullptr ? producerCell + job->Exit->Info().ExitCell : producerCell);
    // Listeners hear of the dispatch before the carrier exists; if the producer is gone by the end
    // of the frame, a refund follows and no arrival call.
    for (DeliveryListener& listener : producer.All<DeliveryListener>()) listener.DeliveryDispatched(producer);
    job->CarrierName = config_->CarrierName;
    world.AddFrameEndTask([job](SimulationWorld& w) { Dispatch(w, job); });
    return true;
}

bool CarrierDeliveryProduction::ProducerGone(const CarrierDeliveryJob& job) {
    return !job.Producer->InWorld() || job.Producer->IsDead();
}

void CarrierDeliveryProduction::Refund(const CarrierDeliveryJob& job) { RefundToOwner(job.Owner, job.RefundAmount); }

// Dispatch and DoSpawn both ask here, so carrier and unit appear at the same height above their
// cells. The type is looked up by name on each call, and a missing table, type or air mover ends
// in the same error.
int32_t CarrierDeliveryProduction::CarrierHeight(const SimulationWorld& world) const {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* carrier = descriptors != nullptr ? descriptors->TryGetValue(config_->CarrierName) : nullptr;
    const AirMoverConfig* flight = FlightOf(carrier);
    if (flight == nullptr)
        throw InvalidOperationError(
            fmt::format("The delivery carrier '{}' is no entity type that can fly.", config_->CarrierName));
    return flight->CruiseHeight;
}

void CarrierDeliveryProduction::Dispatch(SimulationWorld& world, const std::shared_ptr<CarrierDeliveryJob>& job) {
    // Returning before the carrier is made means that Arrive is not scheduled either, so it cannot
    // refund a second time.
    if (ProducerGone(*job)) {
        Refund(*job);
        return;
    }
    const GridMap& map = *world.Map();
    const int32_t height = job->Component->CarrierHeight(world);
    std::shared_ptr<SimEntity> carrier =
        CreateDeliveryCarrier(world, job->CarrierName, map.CellCentre(job->Way.EntryCell) + Int3Offset(0, 0, height),
                              job->Owner, CarrierFacing);

    // Actions run in the order appended: the hand-over callback has to sit between the two
    // flights, and the disposal has to come last or the carrier would vanish before flying out.
    carrier->AppendAction(
        std::make_shared<MoveWithinRangeAction>(*carrier, CommandTarget::Cell(map, job->Way.DropCell, 0)));
    carrier->AppendAction(std::make_shared<CallbackAction>([job](SimEntity& c) { Arrive(c.World(), job); }));
    carrier->AppendAction(
        std::make_shared<MoveWithinRangeAction>(*carrier, CommandTarget::Cell(map, job->Way.LeaveCell, 0)));
    carrier->AppendAction(std::make_shared<DisposeEntityAction>());
}

void CarrierDeliveryProduction::Arrive(SimulationWorld& world, const std::shared_ptr<CarrierDeliveryJob>& job) {
    // A refund here stops the hand-over, yet the carrier still flies out, since its remaining
    // actions were appended in Dispatch.
    if (ProducerGone(*job)) {
        Refund(*job);
        return;
    }
    SimEntity& producer = *job->Producer;
    // The unit does not exist yet at this call: DoSpawn is queued below and queues the creation in
    // turn.
    for (DeliveryListener& listener : producer.All<DeliveryListener>()) listener.DeliveryArrived(producer);
    world.AddFrameEndTask([job](SimulationWorld&) {
        job->Component->DoSpawn(*job->Producer, *job->Descriptor, job->Exit, job->ProductionType, *job->CreationValues);
    });
    const CarrierDeliveryProductionConfig& config = *job->Component->config_;
    if (!config.ArrivalSound.empty())
        if (SoundPlayer* player = SoundPlayer::Current())
            player->PlayAt(false, config.ArrivalSound, producer.CenterPosition());
    // The notice goes to the producer's present owner, whereas a refund uses the owner stored in
    // the job.
    if (const ParticipantObject* owner = producer.Owner())
        GiveNotice(world, *owner, config.ArrivalSpeech, owner->FactionName(), config.ArrivalText);
}

GatheringPoint* CarrierDeliveryProduction::RallyLookup(const SimEntity& producer) {
    // An empty optional means not looked up yet, a held null means looked up with no result. The
    // null is kept as well, so later calls do not search again.
    if (!rallyLookup_.has_value()) rallyLookup_ = producer.IsDead() ? nullptr : Rally();
    return *rallyLookup_;
}

void CarrierDeliveryProduction::DoSpawn(SimEntity& producer, const EntityDescriptor& producee, ExitPoint* exit,
                                        const std::string& productionType, const TypeIndexedSet& creationValues) {
    SimulationWorld& world = producer.World();
    const int32_t height = CarrierHeight(world);
    auto values = std::make_shared<TypeIndexedSet>();
    // Copied so that the position values added below stay out of the caller's set.
    for (const std::shared_ptr<Object>& value : creationValues.Items()) values->Add(value);

    PackedCell handOver = PackedCell::Zero;
    std::vector<PackedCell> path;
    // A producer without a position passes on just the creation values: handOver stays zero and
    // the path empty, so no rally orders follow.
    if (producer.Position() != nullptr) {
        const GridMap* map = world.Map();
        if (map == nullptr) throw NullReferenceError("The producer's world has no map.");
        handOver = exit != nullptr ? producer.Location() + exit->Info().ExitCell : producer.Location();
        const Int3Position centre = map->CellCentre(handOver);
        const Int3Position spawn = centre + Int3Offset(0, 0, height);
        // The spawn point is straight above the cell, so this offset is (0, 0, -height) with no
        // horizontal part, and the facing is zero unless the exit names one.
        const Int3Offset down = centre - spawn;
        TurnAngle facing = down.HorizontalLengthSquared() != 0 ? down.Yaw() : TurnAngle::Zero;
        if (exit != nullptr && exit->Info().Facing.has_value()) facing = *exit->Info().Facing;
        const GatheringPoint* rally = RallyLookup(producer);
        // The gathering point is cached but its path is read at each hand-over, so a path changed
        // during the flight counts. Without a path the hand-over cell is the single stop.
        if (rally != nullptr && !rally->Path().empty())
            path = rally->Path();
        else
            path.push_back(handOver);
        values->Add(std::make_shared<LocationInit>(handOver));
        values->Add(std::make_shared<CenterPositionInit>(spawn));
        values->Add(std::make_shared<FacingInit>(facing));
        values->Add(std::make_shared<ExitValueInit>(exit != nullptr ? exit->Info().ExitValue : 0));
    }

    // The task holds the producer by shared pointer and copies the production type, since the
    // references given to DoSpawn may have ended by the time it runs.
    world.AddFrameEndTask([self = producer.shared_from_this(), name = producee.Name(), values, path = std::move(path),
                           handOver, productionType](SimulationWorld& w) {
        std::shared_ptr<SimEntity> produced = w.CreateEntity(true, name, *values);
        // A missing link is logged and tolerated; the unit is delivered all the same.
        if (ProducerLink* link = produced->GetOrDefault<ProducerLink>())
            link->LinkProducer(*produced, *self);
        else
            WriteLogLine("debug", fmt::format("The delivered '{}' has no producer link; it does not know its "
                                              "producer '{}'.",
                                              name, self->DescriptorName()));
        // One action is appended per path cell, in path order, and each lambda keeps its own copy
        // of the cell. A unit without a rally mover gets no orders and stays where it was created.
        if (HasRallyMover(*produced))
            for (PackedCell cell : path)
                produced->AppendAction(std::make_shared<ScanAndAttackAction>(*produced, [cell](SimEntity& e) {
                    return RallyCellMove(e, cell, RallyRangeCells, RallyLineColour);
                }));
        // Announced last, once the producer link and the rally orders are in place.
        AnnounceProduced(w, *self, *produced, handOver, productionType, *values);
    });
}

const TypeInfo& CarrierDeliveryProduction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CarrierDeliveryProduction>("CarrierDeliveryProduction").Base<ProductionExitSpawner>();
    return info;
}

} // namespace Veltor::Common
