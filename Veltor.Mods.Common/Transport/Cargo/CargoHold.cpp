/*
 * Keeps the passengers of a transport entity, from reservation through loading to unloading,
 * handover or death. A passenger may first reserve room, which stops the carrier; Load then moves
 * its weight from the reserved to the loaded sum, and UnloadOne takes it out again and returns it
 * to the caller, who places it in the world. Both sums must match their lists, because HasRoomFor
 * trusts them. Placing passengers and the first announcements are put off to the end of the frame.
 * Whatever is still aboard when the carrier is disposed is destroyed with it.
 */
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Interfaces/PassengerInterfaces.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoCarryOverInit.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoNamesInit.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Compares addresses, so two entities of the same descriptor are told apart.
bool Holds(const std::vector<std::shared_ptr<SimEntity>>& list, const SimEntity& entity) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == &entity; });
}

// The passenger's flag, or NoFlagToken, for its descriptor name.
const std::string* PassengerFlagFor(const CargoHoldConfig& config, const SimEntity& passenger) {
    // A missing entry and an empty flag name both give null, so callers need one test before
    // granting.
    const std::string* flag = config.PassengerTypeFlags.Find(passenger.DescriptorName());
    return flag != nullptr && !flag->empty() ? flag : nullptr;
}

// Creates one entity per name, in list order, so the last name is the first to be unloaded. A name
// listed twice gives two passengers.
std::vector<std::shared_ptr<SimEntity>> CreateCargo(SimEntity& hold, const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<SimEntity>> cargo;
    for (const std::string& name : names) {
        TypeIndexedSet inits;
        // The passengers get the carrier's owner; a carrier without one passes no owner on.
        if (hold.Owner() != nullptr) inits.Add(std::make_shared<OwnerInit>(*hold.Owner()));
        cargo.push_back(hold.World().CreateEntity(false, AsciiLowerCase(name), inits));
    }
    return cargo;
}

} // namespace

// The first cargo comes from exactly one source: a carry-over meant for this hold, else the names
// given for this entity, else the configuration's initial cargo. An empty name list still counts
// as given and leaves the hold empty.
CargoHold::CargoHold(const CargoHoldConfig* config, EntityInitContext& context)
    : ConditionalComponentOf(config), entity_(&context.Entity()),
      terrainRestricted_(!config->UnloadTerrainNames.empty()) {
    const CargoCarryOverInit* carried = nullptr;
    // An entity may have several holds, so the instance name picks the carry-over that belongs to
    // this one.
    for (CargoCarryOverInit* init : context.Inits().All<CargoCarryOverInit>())
        if (init->ConfigKey == config->InstanceName) {
            carried = init;
            break;
        }
    if (carried != nullptr) {
        contents_ = carried->Cargo;
        // The weight loop below dereferences every entry, so nulls have to go first.
        std::erase(contents_, nullptr);
    } else if (const CargoNamesInit* names = context.Inits().Get<CargoNamesInit>()) {
        contents_ = CreateCargo(*entity_, names->Names);
    } else {
        contents_ = CreateCargo(*entity_, config->InitialCargo);
    }
    for (const std::shared_ptr<SimEntity>& passenger : contents_) loadedWeight_ += WeightOf(*passenger);
}

// The descriptor's configuration takes precedence; the live component is asked only when the
// descriptor is missing or has none.
const PassengerWeightConfig* CargoHold::PassengerConfigOf(const SimEntity& passenger) {
    if (const EntityDescriptor* descriptor = passenger.Descriptor())
        if (const auto* config = descriptor->GetConfigOrDefault<PassengerWeightConfig>()) return config;
    if (const auto* component = passenger.GetOrDefault<PassengerComponent>()) return &component->Config();
    return nullptr;
}

// A passenger without a weight configuration counts as 1. The same function is used for adding and
// subtracting, so the sums return to their old values as long as the weight does not change
// meanwhile.
int32_t CargoHold::WeightOf(const SimEntity& passenger) {
    const PassengerWeightConfig* config = PassengerConfigOf(passenger);
    return config != nullptr ? config->Weight : 1;
}

void CargoHold::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    flyingMover_ = AirMover::Of(entity);
    if (!contents_.empty()) {
        for (const std::shared_ptr<SimEntity>& passenger : contents_)
            if (const std::string* flag = PassengerFlagFor(Config(), *passenger))
                passengerTypeTokens_[passenger->DescriptorName()].push_back(entity.GrantFlag(*flag));
        if (!Config().LoadedFlag.empty()) loadedTokens_.push_back(entity.GrantFlag(Config().LoadedFlag));
    }
    // The task holds a shared pointer to the entity, so the carrier still exists when it runs.
    // Passengers loaded before then are announced here and not by Load, so each hears of it once.
    entity.World().AddFrameEndTask([this, self = entity.shared_from_this()](SimulationWorld&) {
        if (self->Destroyed()) return;
        // A copy: an observer may unload while it is told.
        const std::vector<std::shared_ptr<SimEntity>> passengers = contents_;
        for (const std::shared_ptr<SimEntity>& passenger : passengers) AnnounceEntered(*passenger);
        cargoAnnounced_ = true;
    });
}

// The passenger's transport is set before anyone is told, so observers that ask for it already
// find this carrier.
void CargoHold::AnnounceEntered(SimEntity& passenger) {
    if (auto* component = passenger.GetOrDefault<PassengerComponent>())
        component->SetTransport(entity_->shared_from_this());
    for (PassengerObserver& o : passenger.All<PassengerObserver>()) o.OnEnteredTransport(passenger, *entity_);
    for (PassengerListener& l : entity_->All<PassengerListener>()) l.OnPassengerEntered(*entity_, passenger);
}

// A passenger with a reservation is accepted even when the hold is full, since its weight is
// already counted in the reserved sum; testing it again would count it twice.
bool CargoHold::CanLoad(const SimEntity& passenger) const {
    if (IsDisabled()) return false;
    if (Holds(reservations_, passenger)) return true;
    return HasRoomFor(WeightOf(passenger));
}

// Gives null both for a passenger without a passenger component and for one that has reserved
// nowhere.
const SimEntity* CargoHold::CarrierRecordedFor(const SimEntity& passenger) const {
    const PassengerComponent* component = passenger.GetOrDefault<PassengerComponent>();
    const CargoHold* hold = component != nullptr ? component->ReservedHold() : nullptr;
    return hold != nullptr ? &hold->Entity() : nullptr;
}

// Reserved room counts as taken. With a capacity of 5, 3 loaded and 2 reserved, a weight of 1
// makes 6 and is refused, while a weight of 0 makes 5 and still fits.
bool CargoHold::HasRoomFor(int32_t weight) const {
    // In 64 bits: rules may give weights near the int32 limits.
    return int64_t{loadedWeight_} + weight + reservedWeight_ <= Config().Capacity;
}

// The last passenger in is the first out; an empty hold gives null.
std::shared_ptr<SimEntity> CargoHold::NextToUnload() const { return contents_.empty() ? nullptr : contents_.back(); }

bool CargoHold::OnUnloadTerrain() const {
    // A hold without terrain names unloads anywhere and needs neither map nor position for this
    // answer.
    if (!terrainRestricted_) return true;
    const GridMap* map = entity_->World().Map();
    if (map == nullptr || entity_->Position() == nullptr) return false;
    const PackedCell cell = entity_->Location();
    return map->Contains(cell) && AirMoverConfig::IsLandableTerrain(*map, cell, Config().UnloadTerrainNames);
}

// One living passenger that can enter one exit cell is enough; it need not be the one NextToUnload
// gives.
bool CargoHold::CanUnload(uint8_t subCell) const {
    if (IsDisabled() || !OnUnloadTerrain() || contents_.empty()) return false;
    // A flying carrier must be able to land where it is before its cargo can get out.
    if (flyingMover_ != nullptr && !flyingMover_->CanLandOnCell(entity_->Location(), nullptr, false)) return false;
    const std::vector<PackedCell> exits = ExitCells();
    for (const PackedCell cell : exits)
        for (const std::shared_ptr<SimEntity>& passenger : contents_) {
            if (passenger->IsDead()) continue;
            const std::optional<PassengerCellPlacement> placement = PassengerCellPlacement::Of(*passenger);
            // Allied movers that would make way do not count here: the unload
            // asks them to when they are in the way.
            if (placement && placement->CanEnterCell(cell, subCell, nullptr, 1)) return true;
        }
    return false;
}

std::vector<PackedCell> CargoHold::ExitCells() const {
    if (entity_->Position() == nullptr) return {};
    std::vector<PackedCell> cells =
        CellsAroundTarget(entity_->World(), CommandTarget::Entity(entity_->shared_from_this()));
    // The carrier's own cell is taken out, so a normal unload considers only the cells around it.
    const PackedCell own = entity_->Location();
    std::erase(cells, own);
    return cells;
}

bool CargoHold::ReserveRoom(SimEntity& passenger) {
    // Reserving twice succeeds without adding the weight a second time.
    if (Holds(reservations_, passenger)) return true;
    const int32_t weight = WeightOf(passenger);
    if (!HasRoomFor(weight)) return false;
    // The loading flag is granted once, however many passengers reserve while its token is held.
    if (loadingToken_ == NoFlagToken) loadingToken_ = entity_->GrantFlag(Config().LoadingFlag);
    reservations_.push_back(passenger.shared_from_this());
    reservedWeight_ += weight;
    BeginLoadingStop();
    return true;
}

// Only the first reservation stops the carrier; later ones find the state already set and leave
// its actions alone.
void CargoHold::BeginLoadingStop() {
    if (loadingState_ == 1) return;
    loadingState_ = 1;
    entity_->CancelCurrentAction();
    if (flyingMover_ != nullptr && !flyingMover_->IsAtLandingHeight()) {
        // Remembered so that EndLoadingStop sends the aircraft back up once loading is over. The
        // move is queued before the wait, so the wait begins after it.
        liftedForLoading_ = true;
        entity_->QueueAction(true, MoveAction::Here(*entity_));
    }
    entity_->QueueAction(true, std::make_shared<WaitForAction>([this](SimEntity&) { return IsNotLoading(); }, false));
}

// The passenger must be in the list, as both callers check, because its weight is subtracted
// without a test. The entry is erased before EndLoadingStop, which looks at what is left.
void CargoHold::TakeOutOfReservations(SimEntity& passenger) {
    reservedWeight_ -= WeightOf(passenger);
    std::erase_if(reservations_, [&](const auto& e) { return e.get() == &passenger; });
    EndLoadingStop();
    if (loadingToken_ != NoFlagToken) GiveBackFlag(*entity_, loadingToken_);
}

void CargoHold::Unreserve(SimEntity& passenger) {
    // A passenger without a reservation is ignored, and a dead carrier keeps its sums and queues
    // nothing.
    if (!Holds(reservations_, passenger) || entity_->IsDead()) return;
    TakeOutOfReservations(passenger);
}

void CargoHold::EndLoadingStop() {
    // Every open reservation holds the stop, also one of weight 0 (a full
    // hold still takes those): the reserved weight alone would let the hold
    // leave while such a passenger is on its way.
    if (reservedWeight_ != 0 || !reservations_.empty()) return;
    loadingState_ = 0;
    // An entity not yet initialized or already disposed gets no new actions, though the loading
    // state is reset.
    if (!entity_->Initialized() || entity_->Disposed()) return;
    entity_->QueueAction(true, std::make_shared<WaitAction>(Config().PostLoadWait, false));
    if (liftedForLoading_) {
        entity_->QueueAction(true, std::make_shared<ClimbToCruiseAction>(*entity_));
        liftedForLoading_ = false;
    }
}

// Does not test the capacity itself; CanLoad and ReserveRoom do that. For a reserved passenger of
// weight 2, with 3 loaded and 2 reserved, the sums become 5 and 0, so the total stays the same.
void CargoHold::Load(SimEntity& passenger) {
    contents_.push_back(passenger.shared_from_this());
    loadedWeight_ += WeightOf(passenger);
    if (Holds(reservations_, passenger)) TakeOutOfReservations(passenger);
    if (PassengerComponent* component = passenger.GetOrDefault<PassengerComponent>())
        if (component->ReservedHold() == this) component->ForgetReservation();
    if (cargoAnnounced_) AnnounceEntered(passenger);
    if (const std::string* flag = PassengerFlagFor(Config(), passenger))
        passengerTypeTokens_[passenger.DescriptorName()].push_back(entity_->GrantFlag(*flag));
    if (!Config().LoadedFlag.empty()) loadedTokens_.push_back(entity_->GrantFlag(Config().LoadedFlag));
}

// A null argument takes the passenger NextToUnload gives. An empty hold, or a passenger that is
// not aboard, raises ArgumentError before anything changes.
std::shared_ptr<SimEntity> CargoHold::UnloadOne(SimEntity* passenger) {
    std::shared_ptr<SimEntity> taken = passenger != nullptr ? passenger->shared_from_this() : NextToUnload();
    auto it = std::find(contents_.begin(), contents_.end(), taken);
    if (taken == nullptr || it == contents_.end())
        throw ArgumentError(fmt::format("{} does not carry {}.", entity_->ToString(),
                                        taken != nullptr ? taken->ToString() : std::string("anyone")),
                            "passenger");
    // Removed from the list and the weight before anyone is told, so listeners see the hold
    // without this passenger. The shared pointer in taken keeps it alive until the caller has it.
    contents_.erase(it);
    loadedWeight_ -= WeightOf(*taken);
    AlignPassengerFacing(*taken);
    for (PassengerListener& l : entity_->All<PassengerListener>()) l.OnPassengerExited(*entity_, *taken);
    for (PassengerObserver& o : taken->All<PassengerObserver>()) o.OnLeftTransport(*taken, *entity_);
    if (auto* component = taken->GetOrDefault<PassengerComponent>()) component->SetTransport(nullptr);
    // Tokens are kept per descriptor name, not per passenger: any token of that name carries the
    // same flag, so the newest is given back.
    if (std::vector<int32_t>* stack = passengerTypeTokens_.Find(taken->DescriptorName()); stack && !stack->empty()) {
        int32_t token = stack->back();
        stack->pop_back();
        GiveBackFlag(*entity_, token);
    }
    if (!loadedTokens_.empty()) {
        int32_t token = loadedTokens_.back();
        loadedTokens_.pop_back();
        GiveBackFlag(*entity_, token);
    }
    return taken;
}

void CargoHold::AlignPassengerFacing(SimEntity& passenger) {
    const FacingMover* own = entity_->GetOrDefault<FacingMover>();
    FacingMover* theirs = passenger.GetOrDefault<FacingMover>();
    // Both sides need a facing; otherwise the passenger keeps its own.
    if (own != nullptr && theirs != nullptr) theirs->SetFacing(own->Facing() + Config().PassengerFacingOffset);
}

void CargoHold::ReleaseAllCargo() {
    // Without this setting the cargo stays aboard and is destroyed when the carrier is disposed.
    if (!Config().EjectOnRelease) return;
    while (!contents_.empty()) {
        std::shared_ptr<SimEntity> passenger = UnloadOne(nullptr);
        // The captured pointers keep passenger and carrier alive until the task runs. The
        // passenger is placed before it is added to the world, and the InWorld test keeps it from
        // being added twice.
        entity_->World().AddFrameEndTask([passenger, hold = entity_->shared_from_this()](SimulationWorld& world) {
            if (passenger->Disposed() || hold->Position() == nullptr) return;
            if (auto placement = PassengerCellPlacement::Of(*passenger))
                placement->PlaceInCell(hold->Location(), PassengerCellPlacement::AnySubCell);
            if (!passenger->InWorld()) world.AddEntity(*passenger);
        });
    }
}

void CargoHold::AddCarryOverInit(TypeIndexedSet& replacementInits) const {
    // The list of shared pointers is copied, so the replacement gets the same entities and not new
    // ones.
    replacementInits.Add(std::make_shared<CargoCarryOverInit>(Config().InstanceName, contents_));
}

// The init takes its copy before the contents are moved away. Emptying the hold keeps Disposing
// from destroying passengers that now travel in the replacement.
void CargoHold::ModifyReplacementInits(SimEntity&, TypeIndexedSet& inits) {
    AddCarryOverInit(inits);
    handedOver_ = std::move(contents_);
    contents_.clear();
}

// Passengers that no hold of the replacement carries return to this hold and share its fate. If
// the replacement has no hold of the same instance name, for example, nobody takes the carry-over
// and, unless they got aboard otherwise, all of them come back.
void CargoHold::Replaced(SimEntity&, SimEntity& replacement) {
    for (std::shared_ptr<SimEntity>& passenger : handedOver_) {
        bool taken = false;
        for (const CargoHold& hold : replacement.All<CargoHold>()) taken = taken || hold.Carries(*passenger);
        if (!taken) contents_.push_back(std::move(passenger));
    }
    handedOver_.clear();
}

bool CargoHold::Carries(const SimEntity& passenger) const { return Holds(contents_, passenger); }

Generator<std::shared_ptr<CommandTargetRule>> CargoHold::GetTargetRules(const SimEntity&) {
    // A disabled hold offers no unload order at all.
    if (IsDisabled()) co_return;
    std::shared_ptr<CommandTargetRule> rule =
        // On the carrier itself: a click on open ground stays a move.
        std::make_shared<ImmediateCommandRule>(*this, std::string(UnloadCommand), UnloadRulePriority, true);
    co_yield rule;
}

std::optional<CommandRecord> CargoHold::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                     const CommandTarget&, bool queued) {
    if (rule.CommandName() != UnloadCommand) return std::nullopt;
    return IssueCommand(entity, queued);
}

CommandRecord CargoHold::IssueCommand(SimEntity& entity, bool queued) const {
    return CommandRecord::CreateBasic(std::string(UnloadCommand), entity.shared_from_this(), queued);
}

std::string CargoHold::UnloadCursorFor() const {
    // The pointer follows the same test OnCommand applies to an order that is not queued.
    return CanUnload(0) ? Config().UnloadPointer : Config().UnloadBlockedPointer;
}

std::optional<std::string> CargoHold::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != UnloadCommand || contents_.empty()) return std::nullopt;
    return Config().CommandFeedback;
}

void CargoHold::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != UnloadCommand || command.Subject().get() != &entity || !entity.Initialized()) return;
    // A queued order is not tested now, because the carrier may be somewhere else when its turn
    // comes; an immediate one is dropped if nothing can get out.
    if (!command.Queued() && !CanUnload(0)) return;
    entity.QueueAction(command.Queued(), std::make_shared<UnloadCargoAction>(entity, Config().UnloadRange, true));
}

void CargoHold::OnKilled(SimEntity& entity, const DamageEvent& event) {
    // Held as a shared pointer because the tasks below run after this call has returned.
    std::shared_ptr<SimEntity> attacker = event.Attacker != nullptr ? event.Attacker->shared_from_this() : nullptr;
    if (Config().SurviveHoldDeath && IsEntityAtGroundLevel(entity) && OnUnloadTerrain()) {
        // The cell is read now, at the moment of death, and the tasks use this value.
        const PackedCell cell = entity.Location();
        while (!contents_.empty()) {
            std::shared_ptr<SimEntity> passenger = UnloadOne(nullptr);
            entity.World().AddFrameEndTask(
                [passenger, attacker, cell, hold = entity.shared_from_this()](SimulationWorld& world) {
                    if (passenger->Disposed() || passenger->IsDead()) return;
                    std::optional<PassengerCellPlacement> placement = PassengerCellPlacement::Of(*passenger);
                    // Several passengers may try the same cell. The tasks test it one after
                    // another, each after earlier ones were placed, and whoever cannot enter is
                    // killed.
                    if (placement && placement->CanEnterCell(cell, PassengerCellPlacement::AnySubCell, hold.get(), 3)) {
                        placement->PlaceInCell(cell, PassengerCellPlacement::AnySubCell);
                        if (!passenger->InWorld()) world.AddEntity(*passenger);
                    } else {
                        KillEntity(*passenger, attacker.get());
                    }
                });
        }
        return;
    }
    // Weights and tokens stay as they are: the hold is dead.
    const std::vector<std::shared_ptr<SimEntity>> passengers = std::move(contents_);
    // Emptied before the kills, so code they trigger finds no passengers here and Disposing does
    // not handle them again.
    contents_.clear();
    for (const std::shared_ptr<SimEntity>& passenger : passengers) KillEntity(*passenger, attacker.get());
}

void CargoHold::Disposing(SimEntity&) {
    // Moved out first, so that nothing reacting to a passenger's destruction can change the list
    // being walked.
    const std::vector<std::shared_ptr<SimEntity>> passengers = std::move(contents_);
    contents_.clear();
    reservations_.clear();
    for (const std::shared_ptr<SimEntity>& passenger : passengers)
        if (!passenger->Disposed()) passenger->Destroy();
}

void CargoHold::Sold(SimEntity&) { ReleaseAllCargo(); }

void CargoHold::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // Walks a copy, since a passenger's change of owner may lead to the contents changing.
    const std::vector<std::shared_ptr<SimEntity>> passengers = contents_;
    for (const std::shared_ptr<SimEntity>& passenger : passengers) passenger->ChangeOwner(newOwner);
}

const TypeInfo& CargoHold::StaticType() {
    // Described on the first call; later calls return the same description. CargoSyncValue is
    // registered by name as a property of the class.
    static const TypeInfo& info = TypeInfo::Describe<CargoHold>("CargoHold")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<DeathListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<SaleListener>()
                                      .Interface<ReplacementInitModifier>()
                                      .Interface<ReplacementListener>()
                                      .Interface<BoardingHost>()
                                      .Interface<SyncedComponent>()
                                      .Property("CargoSyncValue", &CargoHold::CargoSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
