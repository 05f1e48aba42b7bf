/*
 * Decides at creation whether debug commands work for a participant, then turns each recognised
 * command into a change of cash, health, entities, map view or stored switches. Setup fixes
 * enabled_, which OnCommand and the seven switch getters test, so a disabled component ignores
 * commands and reads as off while its switches keep their values. Effects on the owner go through
 * AccountOf and VisibilityOf, which give null once the participant's own entity is destroyed.
 * Revealing the map touches the visibility layer, the world's viewing participant and
 * viewFollowsAll_, and UpdateMapView sets them from RevealMap().
 */
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"

#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/StringSplitCursor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Debug/DebugCommandValidator.h"
#include "Veltor.Mods.Common/Debug/DebugWorldStep.h"
#include "Veltor.Mods.Common/Debug/OwnerCounter.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

using Self = DebugPrivilegeComponent;

// OnCommand drops a name that is not listed here, and DebugCommandValidator lets it through
// without an ownership test, so a new branch in OnCommand needs its entry too. Keep the size equal
// to the number of entries: a larger one would leave empty names at the end, and an empty command
// name would then count as a debug command.
constexpr std::array<std::string_view, 16> CommandNames = {
    Self::ToggleAllCommand,
    Self::KillTargetCommand,
    Self::RemoveTargetCommand,
    Self::GiveCashCommand,
    Self::ToggleInstantProductionCommand,
    Self::TogglePrivilege5Command,
    Self::ToggleRevealMapCommand,
    Self::TogglePrivilege1Command,
    Self::ToggleAnyProducerGroupCommand,
    Self::CashForAllCommand,
    Self::WorldOperationCommand,
    Self::TogglePrivilege7Command,
    Self::TogglePrivilege6Command,
    Self::RevealMapCommand,
    Self::MapVisibilityOperationCommand,
    Self::AddToOwnerCounterCommand,
};

// A peer may have removed a participant's own entity with a debug command;
// a destroyed entity's components can no longer be looked up.
SimEntity* LiveOwnEntity(const ParticipantObject* participant) {
    SimEntity* own = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    return own != nullptr && !own->Destroyed() ? own : nullptr;
}

// One null result covers a missing participant, a destroyed entity and an entity without an
// account, so callers test a single pointer.
ResourceAccount* AccountOf(const ParticipantObject* participant) {
    SimEntity* own = LiveOwnEntity(participant);
    return own != nullptr ? own->GetOrDefault<ResourceAccount>() : nullptr;
}

VisibilityLayer* VisibilityOf(const ParticipantObject* participant) {
    SimEntity* own = LiveOwnEntity(participant);
    return own != nullptr ? own->GetOrDefault<VisibilityLayer>() : nullptr;
}

// The names separated by spaces, as registered damage kinds; a name the
// registry does not know is dropped rather than registered, so that peers
// cannot use up the registry's 63 bits.
DamageKindSet KnownDamageKinds(std::string_view text) {
    std::vector<std::string_view> names;
    // Doubled, leading and trailing spaces produce empty parts, which are skipped; an empty text
    // leaves the list empty.
    for (std::string_view part : StringSplitCursor::SplitBy(text, u' '))
        if (!part.empty()) names.push_back(part);
    return DamageKindSet::FromKnownNames(names);
}

} // namespace

std::unique_ptr<Object> DebugPrivilegeComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<DebugPrivilegeComponent>(this);
}

const TypeInfo& DebugPrivilegeComponentConfig::StaticType() {
    using C = DebugPrivilegeComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DebugPrivilegeComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("LabelText", &C::LabelText)
                                      .Field("DescriptionText", &C::DescriptionText)
                                      .Field("EnabledByDefault", &C::EnabledByDefault)
                                      .Field("OptionFlag", &C::OptionFlag)
                                      .Field("DefaultCash", &C::DefaultCash)
                                      .Field("ExtraNumber", &C::ExtraNumber)
                                      .Field("InstantProductionDefault", &C::InstantProductionDefault)
                                      .Field("Privilege1Default", &C::Privilege1Default)
                                      .Field("RevealMapDefault", &C::RevealMapDefault)
                                      .Field("Privilege6Default", &C::Privilege6Default)
                                      .Field("Privilege7Default", &C::Privilege7Default)
                                      .Field("Privilege5Default", &C::Privilege5Default)
                                      .Creatable();
    return info;
}

DebugPrivilegeComponent::DebugPrivilegeComponent(const DebugPrivilegeComponentConfig* config) : config_(config) {
    // Tested before the first dereference below. The pointer is kept, not the settings, so the
    // configuration must outlive the component.
    if (config == nullptr) throw NullReferenceError("The debug privileges need their configuration.");
    // These six switches have no initialiser in the class, so each must be assigned here or it
    // would be read uninitialised. anyProducerGroup_ has no configured default and starts false.
    instantProduction_ = config->InstantProductionDefault;
    privilege1_ = config->Privilege1Default;
    revealMap_ = config->RevealMapDefault;
    privilege6_ = config->Privilege6Default;
    privilege7_ = config->Privilege7Default;
    privilege5_ = config->Privilege5Default;
}

bool DebugPrivilegeComponent::IsDebugCommand(std::string_view name) noexcept {
    return std::ranges::find(CommandNames, name) != CommandNames.end();
}

void DebugPrivilegeComponent::Setup(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    // Comes before enabled_ is decided, so ownership is checked even where this component stays
    // disabled.
    DebugCommandValidator::EnsureOn(world);
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    // Bots do not count: one human with five bots gets the privileges without the lobby option
    // being read. No session, or no human client at all, falls to the option below.
    if (session != nullptr && session->NonBotClients().size() == 1) {
        enabled_ = true;
    } else {
        // Stays empty without a manager or when the lobby does not set the option, and
        // EnabledByDefault then decides. A value parsed as false still overrides a default of
        // true, which a plain bool could not tell from an unset option.
        std::optional<bool> option;
        if (manager != nullptr)
            if (std::optional<std::string> text = manager->LobbyOption(DebugPrivilegeComponentConfig::OptionKey))
                option = ParseBooleanText(*text);
        enabled_ = option.value_or(config_->EnabledByDefault);
    }
    if (enabled_ && world.GameSettingsSection().DebugStartupGrants) {
        // The task runs after Setup has returned, when the entity may already be gone. Locking the
        // weak pointer comes before any use of this and keeps the entity alive for the length of
        // the grant.
        std::weak_ptr<SimEntity> self = entity.weak_from_this();
        world.AddFrameEndTask([this, self](SimulationWorld&) {
            if (const auto e = self.lock(); e && !e->Disposed()) GrantEverything(*e);
        });
    }
}

// Writes the seven switches and the separate allPrivileges_ mark. Flipping one switch later leaves
// the mark as it is, so after everything was turned on and one switch turned off, the next
// toggle-all turns the rest off. The map view is not touched; callers update it themselves.
void DebugPrivilegeComponent::SetAll(bool value) noexcept {
    allPrivileges_ = value;
    privilege1_ = anyProducerGroup_ = instantProduction_ = revealMap_ = value;
    privilege5_ = privilege6_ = privilege7_ = value;
}

// Does not pass through OnCommand: the sum is the fixed GrantCash rather than DefaultCash, and the
// notice uses its own key.
void DebugPrivilegeComponent::GrantEverything(SimEntity& entity) {
    if (entity.IsDead() || entity.Disposed()) return;
    ParticipantObject* owner = entity.Owner();
    SimulationWorld& world = entity.World();
    if (owner == nullptr || owner != world.LocalParticipant()) return;
    SetAll(true);
    if (ResourceAccount* account = AccountOf(owner)) account->GiveCash(GrantCash);
    if (VisibilityLayer* visibility = VisibilityOf(owner)) {
        if (!visibility->Disabled()) visibility->SetDisabled(true);
        visibility->ExploreAll();
        // Raised before the viewing participant is cleared, because the world lets a flagged
        // participant choose whom it views and must find IsFlagged() true by then.
        viewFollowsAll_ = true;
        world.SetViewingParticipant(nullptr);
    }
    NotificationLog::AddLine(GrantLineKey, {"player", owner->PlayerName()});
}

// Must run after revealMap_ has changed, since it applies the current value rather than taking
// one.
void DebugPrivilegeComponent::UpdateMapView(SimEntity& entity) {
    ParticipantObject* owner = entity.Owner();
    const bool revealAll = RevealMap();
    if (VisibilityLayer* visibility = VisibilityOf(owner))
        if (visibility->Disabled() != revealAll) visibility->SetDisabled(revealAll);
    // Flagged on every peer alike (the flag enters the world's hash); the
    // world takes the view back to the owner before the flag drops.
    SimulationWorld& world = entity.World();
    // When revealing, the flag goes up before the view is cleared; when hiding, it keeps its old
    // value through the call and drops only in the last line. A single assignment in either place
    // would leave it down during one of the two changes.
    if (revealAll) viewFollowsAll_ = true;
    if (owner != nullptr && owner == world.LocalParticipant()) world.SetViewingParticipant(revealAll ? nullptr : owner);
    viewFollowsAll_ = revealAll;
}

// The entity only leads to the world; its owner is treated like every other participant.
void DebugPrivilegeComponent::CashForAll(SimEntity& entity, int32_t amount) {
    for (ParticipantObject* participant : entity.World().Participants()) {
        if (!participant->Playable() || participant->IsNonCombatant()) continue;
        ResourceAccount* account = AccountOf(participant);
        if (account == nullptr) continue;
        if (amount >= 0) {
            account->GiveCash(amount);
        } else {
            // -INT32_MIN wraps; what can be taken is bounded by what is held.
            const int32_t wanted = amount == INT32_MIN ? INT32_MAX : -amount;
            // With an amount of -5000 and 3000 held, wanted is 5000 and taken is 3000. With
            // nothing held, taken is 0 and the account is left alone.
            const int32_t taken = std::min(wanted, account->TotalHeld());
            if (taken > 0) account->TakeCash(taken, false);
        }
    }
}

void DebugPrivilegeComponent::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!enabled_ || command.Name().empty() || entity.Destroyed()) return;
    const std::string& name = command.Name();
    if (!IsDebugCommand(name)) return;
    ParticipantObject* owner = entity.Owner();
    // Read as signed, so 0xFFFFFFFF becomes -1 and a cash command can take as well as give. Zero
    // cannot be sent as an amount, because it selects DefaultCash.
    const int32_t extra = static_cast<int32_t>(command.ExtraData());
    const int32_t amount = extra != 0 ? extra : config_->DefaultCash;
    std::optional<int32_t> announcedAmount;
    // Gives null for a target that is not an entity or is already destroyed; the kill and remove
    // commands then do nothing but are still announced.
    const auto targetEntity = [&]() -> SimEntity* {
        const CommandTarget& target = command.Target();
        SimEntity* e = target.Kind() == TargetKind::Entity ? target.TargetEntity().get() : nullptr;
        return e != nullptr && !e->Destroyed() ? e : nullptr;
    };

    if (name == ToggleAllCommand) {
        // Cash comes only on the way on, and turning off takes nothing back: on, off and on again
        // with the default of 20000 adds 40000 in all.
        const bool wasOff = !allPrivileges_;
        SetAll(wasOff);
        if (wasOff)
            if (ResourceAccount* account = AccountOf(owner)) account->ChangeCash(amount);
        UpdateMapView(entity);
    } else if (name == KillTargetCommand) {
        // A target without Health is unaffected by this command. A command without target text
        // passes no damage kinds.
        if (SimEntity* target = targetEntity())
            if (Health* health = target->GetOrDefault<Health>())
                health->Kill(*target, &entity, KnownDamageKinds(command.TargetText().value_or("")));
    } else if (name == RemoveTargetCommand) {
        // Bypasses Health, so it also works on entities that have none.
        if (SimEntity* target = targetEntity()) target->Destroy();
    } else if (name == GiveCashCommand) {
        if (ResourceAccount* account = AccountOf(owner)) account->ChangeCash(amount);
        // Announces the amount asked for, not the effect: it is set even when the owner has no
        // account.
        announcedAmount = amount;
    } else if (name == ToggleInstantProductionCommand) {
        instantProduction_ = !instantProduction_;
    } else if (name == TogglePrivilege5Command) {
        privilege5_ = !privilege5_;
    } else if (name == ToggleRevealMapCommand) {
        revealMap_ = !revealMap_;
        UpdateMapView(entity);
    } else if (name == TogglePrivilege1Command) {
        privilege1_ = !privilege1_;
    } else if (name == ToggleAnyProducerGroupCommand) {
        anyProducerGroup_ = !anyProducerGroup_;
    } else if (name == CashForAllCommand) {
        CashForAll(entity, amount);
        announcedAmount = amount;
    } else if (name == WorldOperationCommand) {
        SimulationWorld& world = entity.World();
        if (SimEntity* worldEntity = world.WorldEntity())
            for (DebugWorldStep& step : worldEntity->All<DebugWorldStep>()) step.RunDebugStep(world);
    } else if (name == TogglePrivilege7Command) {
        privilege7_ = !privilege7_;
    } else if (name == TogglePrivilege6Command) {
        privilege6_ = !privilege6_;
    } else if (name == RevealMapCommand) {
        // Explores once and leaves revealMap_ and the view as they are, unlike the reveal-map
        // switch.
        if (VisibilityLayer* visibility = VisibilityOf(owner)) visibility->ExploreAll();
    } else if (name == MapVisibilityOperationCommand) {
        if (VisibilityLayer* visibility = VisibilityOf(owner)) visibility->ResetExploration();
    } else if (name == AddToOwnerCounterCommand) {
        // The counter takes extra, not amount, so a command without an extra value adds 0 instead
        // of DefaultCash.
        SimEntity* own = LiveOwnEntity(owner);
        if (OwnerCounter* counter = own != nullptr ? own->GetOrDefault<OwnerCounter>() : nullptr)
            counter->AddToCounter(extra);
    }
    // Runs last and takes the name from the participant, so it still works when the command has
    // just destroyed the participant's own entity.
    Announce(name, owner, announcedAmount);
}

void DebugPrivilegeComponent::Announce(std::string_view command, const ParticipantObject* owner,
                                       std::optional<int32_t> amount) {
    // A missing owner is announced with an empty name; the line is not dropped.
    const std::string player = owner != nullptr ? owner->PlayerName() : std::string();
    if (amount)
        NotificationLog::AddLine(CashLineKey, {"command", command, "player", player, "amount", *amount});
    else
        NotificationLog::AddLine(CommandLineKey, {"command", command, "player", player});
}

const TypeInfo& DebugPrivilegeComponent::StaticType() {
    using C = DebugPrivilegeComponent;
    // Setting Enabled changes enabled_ alone, so switches that were on read true again once it is
    // set back.
    static const TypeInfo& info = TypeInfo::Describe<C>("DebugPrivilegeComponent")
                                      .Interface<CommandReceiver>()
                                      .Interface<CreatedListener>()
                                      .Interface<ParticipantFlagSource>()
                                      .Property("Enabled", &C::Enabled, &C::SetEnabled);
    return info;
}

} // namespace Veltor::Common
