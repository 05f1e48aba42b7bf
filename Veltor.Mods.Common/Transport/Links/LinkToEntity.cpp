/*
 * Moves a carrier's link between Idle, Reserved and Linked, and turns player commands into queued
 * actions. TryLink reserves an entity, Link takes it on board, and Unlink or ReleasePlacement lets
 * it go. The pointer linked_ serves both the Reserved and the Linked state, so state_ has to be
 * read with it to know whether a load is really carried. Link also sets the flags, the offset and
 * the terrain set; Unlink undoes these, while Release clears just the pointer and the state.
 */
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Common/Transport/Links/DeliverTargetRule.h"
#include "Veltor.Mods.Common/Transport/Links/LinkTargeterListing.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"
#include "Veltor.Mods.Common/Transport/Links/TimedComponentAction.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Where a carried entity is put when its carrier dies: the cell centre.
constexpr uint8_t CellCentreSlot = 254;

// Shared by IssueCommand and VoiceFor, so a new command name added here gets both a record and a
// voice.
bool IsOwnCommand(std::string_view name) {
    return name == LinkToEntity::PickUpCommand || name == LinkToEntity::CarryToCommand ||
           name == LinkToEntity::DropHereCommand;
}

} // namespace

// The configuration is kept by reference and must outlive the component.
LinkToEntity::LinkToEntity(const LinkToEntityConfig& config) : ConditionalComponent(&config), config_(config) {}

// Looks up the sibling components once, then makes the initial load if one is configured. A
// missing mover or model frame raises no error here but at first use, in Mover and CarrierFrame;
// without a facing source, CarrierFacing answers 0.
void LinkToEntity::OnCreated(SimEntity& entity) {
    entity_ = &entity;
    mover_ = AirMover::Of(entity);
    modelFrame_ = entity.GetOrDefault<ModelFrameView>();
    watched_ = entity.GetOrDefault<FacingMover>();
    ConditionalComponent::OnCreated(entity);
    if (config_.InitialLinkedType.empty()) return;
    TypeIndexedSet inits;
    inits.Add(std::make_shared<ParentEntityInit>(entity));
    if (entity.Owner() != nullptr) inits.Add(std::make_shared<OwnerInit>(*entity.Owner()));
    std::shared_ptr<SimEntity> carried;
    try {
        carried = entity.World().CreateEntity(false, config_.InitialLinkedType, inits);
    } catch (const KeyNotFoundError& error) {
        // A bare missing-key error would not say which carrier asked, so it is rethrown with the
        // carrier and the configured kind.
        throw ContentError(fmt::format("The carrier {} cannot make its initial load '{}': {}", entity.ToString(),
                                       config_.InitialLinkedType, error.what()));
    }
    // The load's own side is bound before Link records it here. A load without a staged component
    // is still linked, with no partner to bind.
    if (auto* staged = carried->GetOrDefault<StagedFlagComponent>()) staged->Attach(*carried, entity);
    Link(entity, *carried);
}

AirMover& LinkToEntity::Mover() const {
    if (mover_ == nullptr)
        throw NullReferenceError(fmt::format("A link carrier needs a flying mover ({}).",
                                             entity_ == nullptr ? std::string("not created") : entity_->ToString()));
    return *mover_;
}

// Link management -----------------------------------------------------------

bool LinkToEntity::TryLink(SimEntity& entity, SimEntity& other) {
    // Release puts a Reserved carrier back to Idle, so the next test refuses only a Linked one.
    // The old reservation is gone even if the new one fails: holding A and trying a B that refuses
    // leaves A reset, linked_ empty and the state Idle.
    if (state_ == Common::LinkState::Reserved) Release(entity);
    if (state_ != Common::LinkState::Idle) return false;
    auto* staged = other.GetOrDefault<StagedFlagComponent>();
    if (staged == nullptr || !staged->Reserve(other, entity)) return false;
    linked_ = other.shared_from_this();
    state_ = Common::LinkState::Reserved;
    return true;
}

// Works from Idle as well as Reserved, since the initial load is linked without a reservation.
bool LinkToEntity::Link(SimEntity& entity, SimEntity& other) {
    if (state_ == Common::LinkState::Linked) return false;
    linked_ = other.shared_from_this();
    state_ = Common::LinkState::Linked;
    ObtainFlag(entity, config_.LinkedFlag, linkedToken_);
    // Kinds without an entry in LinkedTypeFlags raise just the general flag.
    if (const std::string* flag = config_.LinkedTypeFlags.Find(other.DescriptorName()))
        ObtainFlag(entity, *flag, typeFlagToken_);
    currentOffset_ = LinkOffset(entity, other);
    // Only the terrain names are kept, not their costs. A load without movement rules stores an
    // empty set, which still counts as a value: LandableTerrain then returns no terrain at all
    // instead of falling back to the mover's list.
    std::set<std::string> terrain;
    if (const auto* rules = other.GetOrDefault<MovementRulesSource>())
        for (const auto& [name, cost] : rules->MovementRules().Config().TerrainCosts) terrain.insert(name);
    linkedTerrain_ = std::move(terrain);
    return true;
}

// Also usable on a mere reservation. Clearing linkedTerrain_ makes LandableTerrain answer with the
// mover's own list again.
void LinkToEntity::Unlink(SimEntity& entity) {
    Release(entity);
    GiveBackFlag(entity, linkedToken_);
    GiveBackFlag(entity, typeFlagToken_);
    preview_.reset();
    linkedTerrain_.reset();
    currentOffset_ = Int3Offset{};
}

// The partner test keeps this carrier from resetting an entity that has since been bound to
// another one. Dead entities and those outside the world are just forgotten. Calling it with
// nothing linked does no more than set the state to Idle.
void LinkToEntity::Release(SimEntity& entity) {
    if (linked_ != nullptr && linked_->InWorld() && !linked_->IsDead()) {
        auto* staged = linked_->GetOrDefault<StagedFlagComponent>();
        if (staged != nullptr && staged->Partner() == &entity) staged->Reset(*linked_);
    }
    linked_.reset();
    state_ = Common::LinkState::Idle;
}

// The second part comes from the kind's configuration, not from the live component. With a
// CarryOffset of (0, 0, -500) and a LocalOffset of (0, 0, 200) the load hangs at (0, 0, -300).
Int3Offset LinkToEntity::LinkOffset(const SimEntity&, const SimEntity& other) const {
    Int3Offset local{};
    if (other.Descriptor() != nullptr)
        if (const auto* staged = other.Descriptor()->GetConfigOrDefault<StagedFlagComponentConfig>())
            local = staged->LocalOffset;
    return config_.CarryOffset + local;
}

// The offset is turned in the model's local frame first and converted to world units afterwards.
// Needs a model frame, or CarrierFrame throws.
Int3Offset LinkToEntity::LinkedWorldOffset(const SimEntity& entity) const {
    const ModelFrameView& frame = CarrierFrame();
    return frame.LocalToWorld(currentOffset_.Rotate(frame.QuantizeRotation(entity.Orientation())));
}

std::set<std::string> LinkToEntity::LandableTerrain() const {
    if (linkedTerrain_.has_value()) return *linkedTerrain_;
    return Mover().Config().LandableTerrainTypes;
}

// Tests the cell under the mover's offset centre, which need not be the one under the entity's own
// position. The mover is asked before linked_ is checked, so a carrier without one throws even
// when empty.
bool LinkToEntity::CanDropHere(const SimEntity& entity) const {
    if (IsDisabled()) return false;
    const PackedCell cell = entity.World().Map()->CellOfPosition(Mover().OffsetCentre());
    if (linked_ == nullptr) return false;
    return Mover().CanLandOnCell(cell, nullptr, false);
}

// Notifications -------------------------------------------------------------

void LinkToEntity::Tick(SimEntity& entity) {
    // A load that died on its own is noticed here, and Unlink rather than Release is called so
    // that the flags, preview and terrain go with it.
    if (state_ == Common::LinkState::Linked && (linked_ == nullptr || linked_->IsDead())) Unlink(entity);
    if (watched_ == nullptr) return;
    const int32_t value = watched_->Facing().Angle();
    // The carried entity's preview follows the carrier's facing by itself;
    // the value is kept only while a preview exists.
    if (value != lastWatchedValue_ && preview_ != nullptr) lastWatchedValue_ = value;
}

// Reached through both death notifications. The first call empties linked_, so a second finds no
// load to kill. An entity that is only reserved skips the block and is set free by Release.
void LinkToEntity::Killed(SimEntity& entity, SimEntity* attacker) {
    if (state_ == Common::LinkState::Linked && linked_ != nullptr) {
        std::shared_ptr<SimEntity> carried = linked_;
        if (!carried->IsDead()) {
            // Placed before it is killed, so that its death happens at the carrier's cell.
            if (auto* placement = carried->GetOrDefault<EntityPlacement>())
                placement->PlaceInCell(entity.Location(), CellCentreSlot);
            KillEntity(*carried, attacker);
        }
        linked_.reset();
    }
    Release(entity);
}

void LinkToEntity::OnKilled(SimEntity& entity, const DamageEvent& event) { Killed(entity, event.Attacker); }

void LinkToEntity::Disposing(SimEntity& entity) {
    if (state_ == Common::LinkState::Linked && linked_ != nullptr) {
        // Moving the pointer out empties linked_ before Destroy runs, so code that asks the
        // carrier meanwhile finds no load. The local pointer keeps the entity alive until the call
        // returns.
        std::shared_ptr<SimEntity> carried = std::move(linked_);
        if (!carried->Disposed()) carried->Destroy();
    }
    Release(entity);
}

// Drawing -------------------------------------------------------------------

const ModelFrameView& LinkToEntity::CarrierFrame() const {
    if (modelFrame_ == nullptr) throw NullReferenceError("A link carrier that draws its load needs a model frame.");
    return *modelFrame_;
}

TurnAngle LinkToEntity::CarrierFacing() const { return watched_ == nullptr ? TurnAngle(0) : watched_->Facing(); }

// Commands ------------------------------------------------------------------

std::unique_ptr<LinkTargeterListing> LinkToEntity::TargetRules() const {
    return std::make_unique<LinkTargeterListing>(*this);
}

// The listing is a local of the coroutine, so it lives on between the yielded rules.
Generator<std::shared_ptr<CommandTargetRule>> LinkToEntity::GetTargetRules(const SimEntity&) {
    std::unique_ptr<LinkTargeterListing> listing = TargetRules();
    for (const std::shared_ptr<CommandTargetRule>& rule : *listing) co_yield rule;
}

std::optional<CommandRecord> LinkToEntity::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                        const CommandTarget& target, bool queued) {
    // The pick rule carries LinkTargeterListing::PickCommand, which must stay equal to
    // PickUpCommand or its command would be turned away here.
    if (!IsOwnCommand(rule.CommandName())) return std::nullopt;
    return CommandRecord::CreateWithTarget(rule.CommandName(), entity.shared_from_this(), target, queued);
}

CommandRecord LinkToEntity::IssueDropHere(SimEntity& entity, bool queued) const {
    return CommandRecord::CreateBasic(std::string(DropHereCommand), entity.shared_from_this(), queued);
}

std::optional<std::string> LinkToEntity::GetCommandFeedback(const SimEntity&, const CommandRecord&) const {
    return std::nullopt;
}

// Both OnCommand and ReceiveCommand end here. Names other than the three own commands are ignored.
void LinkToEntity::DeliverCommand(SimEntity& entity, const CommandRecord& command) {
    const std::string& name = command.Name();
    if (name == CarryToCommand) {
        const CommandTarget& target = command.Target();
        if (!target.IsValidFor(entity.Owner()) || target.Kind() == TargetKind::None) return;
        const GridMap& map = *entity.World().Map();
        // A target beyond the map edge is judged by the nearest cell the clamp gives, while the
        // queued action still receives the target as it was ordered.
        const PackedCell cell = map.ClampCell(map.CellOfPosition(target.CenterPosition()));
        if (!IsExploredByOwner(&entity, cell)) return;
        entity.QueueAction(command.Queued(), std::make_shared<TargetAction>(entity, target, config_.DeliverRange, 0,
                                                                            config_.TargetLineColor));
        IssueCommandFollowUp(entity);
    } else if (name == DropHereCommand) {
        // CanDropHere looks at the present cell, which says nothing about where a queued order
        // will run, so only an immediate order is tested now.
        if (!command.Queued() && !CanDropHere(entity)) return;
        entity.QueueAction(command.Queued(),
                           TargetAction::Here(entity, config_.DeliverRange, 0, config_.TargetLineColor));
    } else if (name == PickUpCommand) {
        const CommandTarget& target = command.Target();
        // The kind must be checked first, because TargetEntity is dereferenced below without a
        // null test.
        if (target.Kind() != TargetKind::Entity) return;
        entity.QueueAction(command.Queued(),
                           std::make_shared<TimedComponentAction>(entity, *target.TargetEntity(), config_.PickUpDelay,
                                                                  config_.TargetLineColor));
        IssueCommandFollowUp(entity);
    }
}

std::optional<std::string> LinkToEntity::VoiceFor(std::string_view command) const {
    if (IsOwnCommand(command)) return config_.Voice;
    return std::nullopt;
}

// Returns a reference into the configuration. Before OnCreated has run the blocked pointer is
// given.
const std::string& LinkToEntity::DropHereCursorName() const {
    return entity_ != nullptr && CanDropHere(*entity_) ? config_.DropHereCursor : config_.DropHereBlockedCursor;
}

// The partner test keeps an entity this carrier has already reserved a valid target, while one
// held by another carrier is refused.
bool LinkToEntity::CanPickUp(const SimEntity& carrier, const SimEntity& target) const {
    if (!AppearsAlliedTo(target, carrier)) return false;
    const auto* staged = target.GetOrDefault<StagedFlagComponent>();
    if (staged == nullptr || staged->IsDisabled()) return false;
    return staged->Stage() == StagedFlagStage::Idle || staged->Partner() == &carrier;
}

bool LinkToEntity::AcceptsPickTarget(const SimEntity& target, int32_t) const {
    return entity_ != nullptr && CanPickUp(*entity_, target);
}

std::shared_ptr<CommandTargetRule> LinkToEntity::MakeLinkTargeter() const {
    return std::make_shared<DeliverTargetRule>(config_);
}

// Being unable to drop at the present spot does not withhold the command: it shows through the
// blocked pointer, and DeliverCommand ignores an immediate order.
bool LinkToEntity::MayIssueCommand(const SimEntity&, bool) const { return IsEnabled(); }

std::string LinkToEntity::CommandPointer(const SimEntity&, bool) const { return DropHereCursorName(); }

// Setting down ----------------------------------------------------------------

std::shared_ptr<SimEntity> LinkToEntity::Carried() const {
    return state_ == Common::LinkState::Linked ? linked_ : nullptr;
}

// The position is taken first because Unlink zeroes currentOffset_. With the carrier at (4096,
// 2048, 1500) and a world offset of (0, 0, -400) the result is (4096, 2048, 1100); read after
// Unlink, the 400 would be lost. Carried gives null afterwards, so a caller that needs the load
// must fetch it beforehand.
Int3Position LinkToEntity::ReleasePlacement(SimEntity& carrier) {
    const Int3Position at = carrier.CenterPosition() + LinkedWorldOffset(carrier);
    std::shared_ptr<SimEntity> carried = linked_;
    // Done while the load is still bound, since Unlink may reset its staged component.
    if (carried != nullptr)
        if (auto* staged = carried->GetOrDefault<StagedFlagComponent>()) staged->ReleaseStageFlag(*carried);
    Unlink(carrier);
    return at;
}

// The interfaces repeat the base list of the class, and the two have to be kept in step.
const TypeInfo& LinkToEntity::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinkToEntity>("LinkToEntity")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<KilledListener>()
                                      .Interface<DeathListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<LinkedEntityHost>()
                                      .Interface<LinkedPreviewSource>()
                                      .Interface<LinkCommandSource>()
                                      .Interface<EntityCarrier>();
    return info;
}

} // namespace Veltor::Common
