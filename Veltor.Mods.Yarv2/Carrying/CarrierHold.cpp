/*
 * Holds a carrier's passengers and keeps the list, its weight, the open reservations and the flag
 * tokens in step. A boarding passenger reserves first, which halts the carrier; Load then turns
 * the reservation into a place, and the last reservation to end releases the carrier. UnloadOne
 * undoes a load but leaves it to the caller to put the passenger into the world. Death, disposal,
 * sale, change of owner and replacement each have a listener that settles what becomes of the
 * passengers.
 */
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Health/ArmourSource.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntityConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierPassengerNamesInit.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierPassengersInit.h"
#include "Veltor.Mods.Yarv2/Carrying/CarryingNotices.h"
#include "Veltor.Mods.Yarv2/Carrying/UnloadPassengersAction.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

bool CarrierListHolds(const std::vector<std::shared_ptr<SimEntity>>& list, const SimEntity& entity) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == &entity; });
}

const std::string* CarrierPassengerFlag(const CarrierHoldConfig& config, const SimEntity& passenger) {
    const std::string* flag = config.PassengerTypeFlags.Find(passenger.DescriptorName());
    return flag != nullptr && !flag->empty() ? flag : nullptr;
}

std::vector<std::shared_ptr<SimEntity>> CreatePassengers(SimEntity& carrier, const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<SimEntity>> passengers;
    for (const std::string& name : names) {
        TypeIndexedSet inits;
        if (carrier.Owner() != nullptr) inits.Add(std::make_shared<OwnerInit>(*carrier.Owner()));
        // Created outside the world, which they join when they are unloaded. The name is
        // lower-cased first, so a rule may write it in any ASCII case.
        passengers.push_back(carrier.World().CreateEntity(false, AsciiLowerCase(name), inits));
    }
    return passengers;
}

} // namespace

CarrierHold::CarrierHold(const CarrierHoldConfig* config, EntityInitContext& context)
    : ConditionalComponentOf(config), carrier_(&context.Entity()),
      terrainRestricted_(!config->UnloadTerrainTypes.empty()) {
    // An init counts only when its key is this hold's InstanceName, so that several holds on one
    // entity each find their own; the first match wins.
    const CarrierPassengersInit* carried = nullptr;
    for (CarrierPassengersInit* init : context.Inits().All<CarrierPassengersInit>())
        if (init->ConfigKey == config->InstanceName) {
            carried = init;
            break;
        }
    const CarrierPassengerNamesInit* names = nullptr;
    for (CarrierPassengerNamesInit* init : context.Inits().All<CarrierPassengerNamesInit>())
        if (init->ConfigKey == config->InstanceName) {
            names = init;
            break;
        }
    // A matching passenger list wins even when it is empty. The replacement of a carrier that had
    // unloaded thus starts empty and is not filled again from InitialPassengers.
    if (carried != nullptr) {
        contents_ = carried->Passengers;
        std::erase(contents_, nullptr);
    } else if (names != nullptr) {
        contents_ = CreatePassengers(*carrier_, names->Names);
    } else {
        contents_ = CreatePassengers(*carrier_, config->InitialPassengers);
    }
    for (const std::shared_ptr<SimEntity>& passenger : contents_) loadedWeight_ += WeightOf(*passenger);
}

// Load, unload and reservation all take the weight from the descriptor's configuration, so what
// was added is what is subtracted later. A passenger without that configuration is refused with an
// error, even while the hold is being constructed.
int32_t CarrierHold::WeightOf(const SimEntity& passenger) {
    const CarriedEntityConfig* config =
        passenger.Descriptor() != nullptr ? passenger.Descriptor()->GetConfigOrDefault<CarriedEntityConfig>() : nullptr;
    if (config == nullptr)
        throw KeyNotFoundError(fmt::format("{} has no CarriedEntity to weigh it by.", passenger.ToString()));
    return config->Weight;
}

// The digest serves to compare peers, so what goes in has to be the same on each of them: counts,
// weights, tokens and entity IDs, with no pointers.
int32_t CarrierHold::HoldSyncValue() const {
    SyncDigest digest;
    digest.Add(PassengerCount()).Add(loadedWeight_).Add(static_cast<int32_t>(reserved_.size())).Add(reservedWeight_);
    digest.Add(loadingToken_).Add(loadingState_).Add(static_cast<int32_t>(loadedTokens_.Size()));
    for (const std::shared_ptr<SimEntity>& passenger : contents_) digest.Add(static_cast<int32_t>(passenger->ID()));
    for (const auto& [type, tokens] : typeTokens_) digest.Add(static_cast<int32_t>(tokens.Size()));
    return digest.Value();
}

void CarrierHold::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    flightMover_ = Common::AirMover::Of(entity);
    // One loaded token per initial passenger, as Load takes one per
    // passenger: each unload gives one back, and the flag drops with the
    // last one out.
    for (const std::shared_ptr<SimEntity>& passenger : contents_) {
        if (const std::string* flag = CarrierPassengerFlag(Config(), *passenger))
            typeTokens_[passenger->DescriptorName()].Obtain(entity, *flag);
        loadedTokens_.Obtain(entity, Config().LoadedFlag);
    }
    // The first notices wait for the end of the frame. The task owns the entity, which keeps this
    // component alive until then.
    entity.World().AddFrameEndTask([this, self = entity.shared_from_this()](SimulationWorld&) {
        if (self->Disposed()) return;
        AnnounceInitialPassengers();
    });
}

void CarrierHold::AnnounceInitialPassengers() {
    // A copy: a notice may unload while it is told.
    const std::vector<std::shared_ptr<SimEntity>> passengers = contents_;
    for (const std::shared_ptr<SimEntity>& passenger : passengers) AnnounceEntered(*passenger);
    // From here on Load announces for itself. A passenger loaded before the announcement is
    // already in the copied list, and telling it in both places would notify it twice.
    initialised_ = true;
}

void CarrierHold::AnnounceEntered(SimEntity& passenger) {
    // The carrier reference is set before the notices, so that a listener can already ask the
    // passenger for its carrier.
    if (CarriedEntity* carried = passenger.GetOrDefault<CarriedEntity>())
        carried->SetCarrier(carrier_->shared_from_this());
    for (PassengerEnteredNotice& n : passenger.All<PassengerEnteredNotice>()) n.OnEntered(passenger, *carrier_);
    for (CarrierLoadedNotice& n : carrier_->All<CarrierLoadedNotice>()) n.OnPassengerEntered(*carrier_, passenger);
}

bool CarrierHold::Carries(const SimEntity& passenger) const { return CarrierListHolds(contents_, passenger); }

bool CarrierHold::HasReservation(const SimEntity& passenger) const { return CarrierListHolds(reserved_, passenger); }

bool CarrierHold::HasRoomFor(int32_t weight) const {
    // The sum is taken in 64 bits so that it cannot overflow. With MaxWeight 5, 2 loaded and 2
    // reserved, a weight of 1 gives 5 and fits; a weight of 2 gives 6 and does not.
    return int64_t{loadedWeight_} + weight + reservedWeight_ <= Config().MaxWeight;
}

bool CarrierHold::HasOrFits(const SimEntity& passenger) const {
    // The reservation is asked first because its weight is already in the sum. With MaxWeight 5, 3
    // loaded and the passenger's own 2 reserved, HasRoomFor(2) would see 7 and turn away the one
    // the room is kept for.
    return HasReservation(passenger) || HasRoomFor(WeightOf(passenger));
}

std::vector<PackedCell> CarrierHold::CurrentAdjacentCells() const {
    if (carrier_->Position() == nullptr) return {};
    std::vector<PackedCell> cells =
        Common::CellsAroundTarget(carrier_->World(), CommandTarget::Entity(carrier_->shared_from_this()));
    std::erase(cells, carrier_->Location());
    return cells;
}

bool CarrierHold::OnUnloadTerrain() const {
    if (!terrainRestricted_) return true;
    const GridMap* map = carrier_->World().Map();
    if (map == nullptr || carrier_->Position() == nullptr) return false;
    const PackedCell cell = carrier_->Location();
    return map->Contains(cell) && Common::AirMoverConfig::IsLandableTerrain(*map, cell, Config().UnloadTerrainTypes);
}

// True as soon as one living passenger could enter one neighbouring cell; it does not promise room
// for all of them. The level goes straight to the cell test: commands pass 0, the carrier's death
// passes 3.
bool CarrierHold::CanUnload(int32_t checkLevel) const {
    if (!OnUnloadTerrain() || contents_.empty()) return false;
    if (flightMover_ != nullptr && !flightMover_->CanLandOnCell(carrier_->Location(), nullptr, false)) return false;
    for (const PackedCell cell : CurrentAdjacentCells())
        for (const std::shared_ptr<SimEntity>& passenger : contents_) {
            if (passenger->IsDead()) continue;
            const auto placement = Common::PassengerCellPlacement::Of(*passenger);
            if (placement &&
                placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, nullptr, checkLevel))
                return true;
        }
    return false;
}

// A refusal returns before anything is changed, and a repeated call books no second weight. The
// loading flag is granted once for all open reservations.
bool CarrierHold::ReserveRoom(SimEntity& passenger) {
    if (HasReservation(passenger)) return true;
    const int32_t weight = WeightOf(passenger);
    if (!HasRoomFor(weight)) return false;
    if (loadingToken_ == NoFlagToken && !Config().LoadingFlag.empty())
        loadingToken_ = carrier_->GrantFlag(Config().LoadingFlag);
    reserved_.push_back(passenger.shared_from_this());
    reservedWeight_ += weight;
    HaltForLoading();
    return true;
}

void CarrierHold::HaltForLoading() {
    // A second passenger joins the stop that is under way; cancelling again would throw away the
    // queued landing and wait.
    if (loadingState_ == 1) return;
    loadingState_ = 1;
    carrier_->CancelCurrentAction();
    if (flightMover_ != nullptr && !flightMover_->IsAtLandingHeight()) {
        // Noted only for a flier that was up, so that one already parked does not take off when
        // loading ends.
        landedForLoading_ = true;
        carrier_->QueueAction(true, Common::MoveAction::Here(*carrier_));
    }
    carrier_->QueueAction(
        true, std::make_shared<Common::WaitForAction>([this](SimEntity&) { return IsNotLoading(); }, false));
}

void CarrierHold::DropReservation(SimEntity& passenger) {
    // The passenger must hold a reservation, as the weight is taken off without a test; both
    // callers check first. Weight and list are brought up to date before ReleaseIfIdle, which
    // reads both.
    reservedWeight_ -= WeightOf(passenger);
    std::erase_if(reserved_, [&](const auto& e) { return e.get() == &passenger; });
    ReleaseIfIdle();
    // The loading flag stands for the open reservations as a whole: it goes
    // with the last one, not with the first that ends.
    if (reserved_.empty()) GiveBackFlag(*carrier_, loadingToken_);
}

void CarrierHold::Unreserve(SimEntity& passenger) {
    if (!HasReservation(passenger) || carrier_->IsDead()) return;
    DropReservation(passenger);
}

void CarrierHold::ReleaseIfIdle() {
    // A reservation of weight 0 holds the stop too.
    if (reservedWeight_ != 0 || !reserved_.empty()) return;
    // The state is reset before the early return, so that a later reservation can halt the carrier
    // anew. With reservations of weight 2 and 1, the end of the first leaves 1 and returns above;
    // the end of the second gets here.
    loadingState_ = 0;
    if (!carrier_->Initialized() || carrier_->Disposed()) return;
    carrier_->QueueAction(true, std::make_shared<Common::WaitAction>(Config().ReleaseDelay, false));
    if (landedForLoading_ && flightMover_ != nullptr)
        carrier_->QueueAction(true, std::make_shared<Common::ClimbToCruiseAction>(*carrier_));
    landedForLoading_ = false;
}

void CarrierHold::Load(SimEntity& passenger) {
    // Room is not tested here; the boarding does that with HasOrFits. The weight is booked as
    // loaded before the reservation is dropped, so the room does not look free in between: 3
    // loaded and 2 reserved become 5 and 2, then 5 and 0.
    contents_.push_back(passenger.shared_from_this());
    loadedWeight_ += WeightOf(passenger);
    if (HasReservation(passenger)) DropReservation(passenger);
    // The hold's half of the reservation is gone already, so the passenger just forgets its own
    // half and does not call back through Unreserve.
    if (CarriedEntity* carried = passenger.GetOrDefault<CarriedEntity>())
        if (carried->ReservedHold() == this) carried->ForgetReservation();
    if (initialised_) AnnounceEntered(passenger);
    if (const std::string* flag = CarrierPassengerFlag(Config(), passenger))
        typeTokens_[passenger.DescriptorName()].Obtain(*carrier_, *flag);
    loadedTokens_.Obtain(*carrier_, Config().LoadedFlag);
}

// With null, the passenger that Peek names comes out. One that is not in this hold raises
// ArgumentError before anything is changed.
std::shared_ptr<SimEntity> CarrierHold::UnloadOne(SimEntity* passenger) {
    std::shared_ptr<SimEntity> taken = passenger != nullptr ? passenger->shared_from_this() : Peek();
    const auto it = std::find(contents_.begin(), contents_.end(), taken);
    if (taken == nullptr || it == contents_.end())
        throw ArgumentError(fmt::format("{} does not carry {}.", carrier_->ToString(),
                                        taken != nullptr ? taken->ToString() : std::string("anyone")),
                            "passenger");
    // List and weight are settled before the notices, so a listener sees the hold without the
    // passenger. The carrier reference and the tokens are cleared after them, so Carrier() still
    // answers in OnExited.
    contents_.erase(it);
    loadedWeight_ -= WeightOf(*taken);
    FacePassenger(*taken);
    for (CarrierUnloadedNotice& n : carrier_->All<CarrierUnloadedNotice>()) n.OnPassengerLeft(*carrier_, *taken);
    for (PassengerExitedNotice& n : taken->All<PassengerExitedNotice>()) n.OnExited(*taken, *carrier_);
    if (CarriedEntity* carried = taken->GetOrDefault<CarriedEntity>()) carried->SetCarrier(nullptr);
    if (FlagTokenStack* stack = typeTokens_.Find(taken->DescriptorName())) stack->GiveBackTop(*carrier_);
    loadedTokens_.GiveBackTop(*carrier_);
    return taken;
}

void CarrierHold::FacePassenger(SimEntity& passenger) {
    const auto* own = carrier_->GetOrDefault<Common::FacingMover>();
    auto* theirs = passenger.GetOrDefault<Common::FacingMover>();
    if (own != nullptr && theirs != nullptr)
        theirs->SetFacing(own->Facing() + TurnAngle::FromFacing(Config().PassengerFacing));
}

Generator<std::shared_ptr<Common::CommandTargetRule>> CarrierHold::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    std::shared_ptr<Common::CommandTargetRule> rule =
        // On the carrier itself: a click on open ground stays a move.
        std::make_shared<Common::ImmediateCommandRule>(*this, std::string(UnloadCommand), UnloadPriority, true);
    co_yield rule;
}

std::optional<CommandRecord> CarrierHold::IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                                       const CommandTarget&, bool queued) {
    if (rule.CommandName() != UnloadCommand) return std::nullopt;
    return IssueDeployOrder(entity, queued);
}

CommandRecord CarrierHold::IssueDeployOrder(SimEntity& entity, bool queued) const {
    return CommandRecord::CreateBasic(std::string(UnloadCommand), entity.shared_from_this(), queued);
}

std::string CarrierHold::CursorForUnload() const {
    return CanUnload(0) ? Config().UnloadCursor : Config().UnloadBlockedCursor;
}

std::optional<std::string> CarrierHold::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != UnloadCommand || contents_.empty()) return std::nullopt;
    return Config().UnloadVoice;
}

void CarrierHold::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != UnloadCommand || command.Subject().get() != &entity || !entity.Initialized()) return;
    // A queued command is taken untested, since the carrier may stand elsewhere when its turn
    // comes; an immediate one has to be possible now.
    if (!command.Queued() && !CanUnload(0)) return;
    entity.AppendAction(UnloadPassengersAction::ForCarrier(entity, Config().UnloadRange, true));
}

void CarrierHold::UnloadWithoutCommand(SimEntity& entity) {
    if (!CanUnload(0)) return;
    entity.CancelCurrentAction();
    entity.AppendAction(UnloadPassengersAction::ForCarrier(entity, Config().UnloadRange, true));
}

void CarrierHold::DamagePassengers(int32_t amount, SimEntity* attacker, int32_t count,
                                   const OrderedMap<std::string, int32_t>& versus, DamageKindSet kinds,
                                   std::span<const int32_t> modifiers) {
    std::vector<std::shared_ptr<SimEntity>> victims;
    // A count below 1 means everyone. An empty hold ends up here as well, because a count of 1 or
    // more is at least 0, so contents_.front() below has a passenger to return.
    if (count < 1 || count >= PassengerCount()) {
        victims = contents_;
    } else {
        // The draw comes from the world's shared random source. With 5 passengers and a count of
        // 2, the first two of the shuffled order are hit.
        for (const std::shared_ptr<SimEntity>& passenger :
             Common::ShuffleSequence(contents_, contents_.front()->World().SharedRandom())) {
            victims.push_back(passenger);
            if (static_cast<int32_t>(victims.size()) == count) break;
        }
    }
    for (const std::shared_ptr<SimEntity>& victim : victims) {
        std::vector<int32_t> percentages(modifiers.begin(), modifiers.end());
        percentages.push_back(PassengerDamagePercent(*victim, versus));
        victim->ApplyDamage(attacker, DamageRecord(kinds, Common::ApplyPercentModifiers(amount, percentages)));
    }
}

// Starts from 100 per cent and applies the entry of each enabled armour that versus names; armour
// without an entry has no say.
int32_t CarrierHold::PassengerDamagePercent(const SimEntity& victim, const OrderedMap<std::string, int32_t>& versus) {
    if (versus.Empty() || victim.IsDead()) return 100;
    std::vector<int32_t> percentages;
    for (const Common::ArmourSource& armour : victim.All<Common::ArmourSource>()) {
        if (!armour.IsArmourEnabled()) continue;
        if (const int32_t* percent = versus.Find(armour.ArmourType())) percentages.push_back(*percent);
    }
    return Common::ApplyPercentModifiers(100, percentages);
}

void CarrierHold::OnKilled(SimEntity& entity, const Common::DamageEvent& event) {
    SimEntity* attacker = event.Attacker;
    if (Config().EjectOnDeath) {
        // CanUnload is asked anew for each passenger, because the answer depends on who is left.
        // Each pass takes one out, so the loop ends.
        while (!contents_.empty() && CanUnload(3)) {
            std::shared_ptr<SimEntity> p = UnloadOne(nullptr);
            const bool airborne = !Common::IsEntityAtGroundLevel(entity);
            const PackedCell cell = entity.Location();
            std::optional<Common::PassengerCellPlacement> placement = Common::PassengerCellPlacement::Of(*p);
            if (placement) placement->PlaceInCell(cell, Common::PassengerCellPlacement::AnySubCell);
            // A passenger gets out alive only from a carrier at ground level and onto a cell it
            // can enter; otherwise it dies with the carrier.
            if (!airborne && placement &&
                placement->CanEnterCell(cell, Common::PassengerCellPlacement::AnySubCell, &entity, 0)) {
                entity.World().AddFrameEndTask([p](SimulationWorld& world) {
                    if (p->Disposed() || p->IsDead() || p->InWorld()) return;
                    world.AddEntity(*p);
                });
                for (PassengerEjectedNotice& n : p->All<PassengerEjectedNotice>()) n.OnEjected(*p);
                Common::MatchActivity::Note(entity, Common::MatchActivity::Unload);
            } else {
                Common::KillEntity(*p, attacker);
            }
        }
    }
    // Weights and tokens stay as they are: the carrier is dead.
    const std::vector<std::shared_ptr<SimEntity>> passengers = std::move(contents_);
    // Whoever is still inside dies too, whether or not ejecting is on. The kills walk the local
    // list, so the hold is already empty when listeners run.
    contents_.clear();
    for (const std::shared_ptr<SimEntity>& passenger : passengers) Common::KillEntity(*passenger, attacker);
}

void CarrierHold::Disposing(SimEntity&) {
    const std::vector<std::shared_ptr<SimEntity>> passengers = std::move(contents_);
    // Destroying a passenger can make its CarriedEntity queue an unload from a living carrier.
    // With the list empty, that task finds the passenger no longer carried and does nothing.
    contents_.clear();
    reserved_.clear();
    for (const std::shared_ptr<SimEntity>& passenger : passengers)
        if (!passenger->Disposed()) passenger->Destroy();
}

void CarrierHold::Sold(SimEntity& entity) {
    if (!Config().UnloadAllOnNotice) return;
    // The hold is emptied at once, while the passengers enter the world at the end of the frame.
    while (!contents_.empty()) {
        std::shared_ptr<SimEntity> p = UnloadOne(nullptr);
        Common::MatchActivity::Note(entity, Common::MatchActivity::Unload);
        entity.World().AddFrameEndTask([p, carrier = entity.shared_from_this()](SimulationWorld& world) {
            if (p->Disposed() || carrier->Position() == nullptr) return;
            if (!p->InWorld()) world.AddEntity(*p);
            if (auto placement = Common::PassengerCellPlacement::Of(*p))
                placement->PlaceInCell(carrier->Location(), Common::PassengerCellPlacement::AnySubCell);
        });
    }
}

void CarrierHold::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    if (!Config().PassengersFollowOwner) return;
    // Walks a copy, so a listener that unloads during the change of owner does not disturb the
    // loop.
    const std::vector<std::shared_ptr<SimEntity>> passengers = contents_;
    for (const std::shared_ptr<SimEntity>& passenger : passengers) passenger->ChangeOwner(newOwner);
}

void CarrierHold::ModifyReplacementInits(SimEntity&, TypeIndexedSet& inits) {
    inits.Add(std::make_shared<CarrierPassengersInit>(Config().InstanceName, contents_));
    // The init is made before the list is moved away. Emptying contents_ keeps Disposing from
    // destroying passengers that go on in the replacement, and handedOver_ remembers them for
    // Replaced.
    handedOver_ = std::move(contents_);
    contents_.clear();
}

void CarrierHold::Replaced(SimEntity&, SimEntity& replacement) {
    // Passengers that no hold of the replacement took share this carrier's
    // fate at its disposal.
    for (std::shared_ptr<SimEntity>& passenger : handedOver_) {
        bool taken = false;
        // Each hold of the replacement is asked. If two passengers were handed over and one was
        // taken, the other returns to contents_, where Disposing will find it.
        for (const CarrierHold& hold : replacement.All<CarrierHold>()) taken = taken || hold.Carries(*passenger);
        if (!taken) contents_.push_back(std::move(passenger));
    }
    handedOver_.clear();
}

const TypeInfo& CarrierHold::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CarrierHold>("CarrierHold")
                                      .Base<Common::TwoConditionComponent>()
                                      .Interface<Common::CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<Common::SaleListener>()
                                      .Interface<Common::ReplacementInitModifier>()
                                      .Interface<Common::ReplacementListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("HoldSyncValue", &CarrierHold::HoldSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
