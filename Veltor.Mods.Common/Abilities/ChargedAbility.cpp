/*
 * Charge is never stored here: each query finds the owner's timer by key, and a new key gets its
 * timer from CreateTimer. The timer side drives the ability back through OnChargeStarted, OnReady
 * and CarryOut, which turn into local notices, an optional highlight and calls to the entity's
 * listeners. The notices all pass through PlayNotice, while the creation and use notices first
 * choose whether the local participant should get one. The key is the link between both sides, so
 * it must stay the same for the ability's whole life.
 */
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityListener.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"

#include <string>
#include <vector>

namespace Veltor::Common {

// The entity and the configuration are held as plain pointers, so both must outlive the ability.
ChargedAbility::ChargedAbility(SimEntity& entity, const ChargedAbilityConfig& config)
    : TwoConditionComponent(&config), entity_(&entity), config_(&config) {}

const std::string& ChargedAbility::TimerKey() const {
    if (!config_->PerEntityKey) return config_->CommandName;
    // Empty means not built yet; a built key holds at least the separator, so it is made once.
    // Command name "ScanCommand" on entity 42 gives "ScanCommand:42".
    if (timerKey_.empty())
        timerKey_ =
            config_->CommandName + std::string(ChargeTimerManager::KeySeparator) + std::to_string(entity_->ID());
    return timerKey_;
}

// Nothing is cached, so after a change of owner the next call already asks the new owner's
// manager. An entity without an owner, an owner without an entity and an entity without a manager
// all end in null.
ChargeTimer* ChargedAbility::Timer() const {
    const ParticipantObject* owner = entity_->Owner();
    const SimEntity* participantEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    if (participantEntity == nullptr) return nullptr;
    const ChargeTimerManager* manager = participantEntity->GetOrDefault<ChargeTimerManager>();
    return manager != nullptr ? manager->TimerFor(TimerKey()) : nullptr;
}

int32_t ChargedAbility::ChargeRemaining() const {
    const ChargeTimer* timer = Timer();
    // Without a timer a charge of 750 reports 750 left; a 0 here would read as fully charged.
    return timer != nullptr ? timer->RemainingTicks() : config_->ChargeTicks;
}

// The notice is copied, but its three names are views into the configuration's strings, which must
// live through the call.
void ChargedAbility::PlayNotice(SimulationWorld& world, const ParticipantObject& participant,
                                ChargedAbilityConfig::Notice notice, bool addressed) {
    // A missing player drops only the sound; speech and line are still handed on below.
    if (!notice.Sound.empty())
        if (SoundPlayer* player = SoundPlayer::Current()) {
            if (addressed)
                player->PlayToParticipant(false, &participant, notice.Sound);
            else
                player->Play(false, notice.Sound);
        }
    GiveNotice(world, participant, notice.Speech, participant.FactionName(), notice.Line);
}

void ChargedAbility::OnCreated(SimEntity& entity) {
    TwoConditionComponent::OnCreated(entity);
    SimulationWorld& world = entity.World();
    const ParticipantObject* local = world.LocalParticipant();
    // An entity without an owner does not match the local participant, so its creation is
    // announced too.
    if (local == nullptr || local == entity.Owner()) return;
    PlayNotice(world, *local, config_->CreatedNotice(), false);
}

std::unique_ptr<ChargeTimer> ChargedAbility::CreateTimer(const std::string& key, ChargeTimerManager& manager) {
    // The ability that first brings a key supplies the configuration for the shared timer, so
    // abilities sharing a key should agree on their charge settings.
    return std::make_unique<ChargeTimer>(key, *config_, manager);
}

void ChargedAbility::OnChargeStarted(SimEntity& entity, const std::string&) {
    if (const ParticipantObject* owner = entity.Owner())
        PlayNotice(entity.World(), *owner, config_->ChargeStartNotice(), true);
}

void ChargedAbility::OnReady(SimEntity& entity, const std::string&) {
    if (const ParticipantObject* owner = entity.Owner())
        PlayNotice(entity.World(), *owner, config_->ReadyNotice(), true);
    // Listeners are told even when the entity has no owner and the notice was skipped.
    for (ChargedAbilityListener& listener : entity.All<ChargedAbilityListener>()) listener.Ready(entity);
}

std::optional<Int3Position> ChargedAbility::TargetCentre(const CommandTarget& target) {
    switch (target.Kind()) {
    case TargetKind::None: return std::nullopt;
    // The position is tested before the centre is asked for, because an entity may have none.
    case TargetKind::Entity:
        if (target.TargetEntity()->Position() == nullptr) return std::nullopt;
        return target.CenterPosition();
    default: return target.CenterPosition();
    }
}

void ChargedAbility::CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) {
    // A command from a peer may come with a target that has no centre: it
    // gets no highlight, but the ability is still carried out.
    const std::optional<Int3Position> centre = TargetCentre(command.Target());
    if (config_->ShowHighlight && centre.has_value())
        if (TimedHighlightList* highlights = manager.HighlightList()) {
            SimulationWorld* world = &entity.World();
            const ParticipantObject* issuer = command.SubjectOwner();
            // The list receives this closure, so it copies both pointers instead of referring to
            // locals of this call. The viewer is read each time it runs, so a change of viewing
            // participant is followed. Without an issuer it answers false.
            auto alliedWithViewer = [world, issuer] {
                return issuer != nullptr && issuer->IsAlliedWith(world->ViewingParticipant());
            };
            const ArgbColor colour = issuer != nullptr ? issuer->Colour() : ArgbColor::Zero;
            // Shared ownership keeps this highlight alive for LastHighlight until a later one
            // replaces it; a carry-out that adds none leaves the previous one in place.
            lastHighlight_ = highlights->Add(alliedWithViewer, *centre, colour, config_->HighlightDuration);
        }
    for (ChargedAbilityListener& listener : entity.All<ChargedAbilityListener>()) listener.CarriedOut(entity);
}

void ChargedAbility::AnnounceUse() {
    SimulationWorld& world = entity_->World();
    const ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr || local->IsObserver()) return;
    const ParticipantObject* owner = entity_->Owner();
    // An entity without an owner counts as not allied, so its use gives the other side's notice.
    const bool allied = owner != nullptr && owner->IsAlliedWith(local);
    PlayNotice(world, *local, allied ? config_->OwnSideUseNotice() : config_->OtherSideUseNotice(), false);
}

void ChargedAbility::BeginAiming(const std::string&, ChargeTimerManager&) {}

bool ChargedAbility::AcceptsDestination(PackedCell, PackedCell cell) const {
    const GridMap* map = entity_->World().Map();
    // The map test comes first, so exploration is only asked about cells inside the map. The
    // origin plays no part here.
    return map != nullptr && map->Contains(cell) && IsExploredByOwner(entity_, cell);
}

// The footprint is taken by value because the coroutine's body reads it after the call has
// returned, when a caller's temporary would be gone.
Generator<PackedCell> ChargedAbility::FootprintCells(PackedCell centre, std::string footprint, Int2Pair dimensions) {
    const int32_t width = dimensions.X;
    const int32_t height = dimensions.Y;
    if (width <= 0 || height <= 0) co_return;
    // Integer division sets the corner: around X 10, width 3 starts at 9 and covers 9 to 11, while
    // width 4 also starts at 9 and covers 9 to 12.
    const int32_t cornerX = centre.X() - (width - 1) / 2;
    const int32_t cornerY = centre.Y() - (height - 1) / 2;
    std::size_t index = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x, ++index) {
            // The index counts every cell of the rectangle, marked or not, and advances in the
            // loop header so that the skip below keeps text and cells in step. "x__x" at 2 by 2
            // around (10, 10) yields (10, 10) and (11, 11).
            if (index >= footprint.size()) co_return;
            if (footprint[index] != 'x') continue;
            const PackedCell cell(cornerX + x, cornerY + y, 0);
            co_yield cell;
        }
}

const TypeInfo& ChargedAbility::StaticType() {
    // Built on the first call and reused afterwards; the interface is listed beside the base so
    // that the description carries both.
    static const TypeInfo& info =
        TypeInfo::Describe<ChargedAbility>("ChargedAbility").Base<TwoConditionComponent>().Interface<ChargeSource>();
    return info;
}

} // namespace Veltor::Common
