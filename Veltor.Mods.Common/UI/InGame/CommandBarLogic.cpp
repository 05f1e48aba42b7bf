/*
 * Drives the command buttons for the local participant's selected entities. Button callbacks ask
 * for disabled, highlighted and visible states, and these come from a cache that RefreshSelection
 * rebuilds when the selection set's change count moves. Clicks and shortcuts meet in Click or
 * ToggleMode, which either switch the world's input mode or build command records that IssueBatch
 * sends. World changes of both sorts run through Unsynced. A separate key handler catches
 * shortcuts pressed with extra modifiers. Tick only runs down the flash counters that light a
 * button briefly after use.
 */
#include "Veltor.Mods.Common/UI/InGame/CommandBarLogic.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityPhraseHelpers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMoveConfig.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Orders/CommandBarRestriction.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/DeployCommandSource.h"
#include "Veltor.Mods.Common/Orders/EntityTargetCommandConfig.h"
#include "Veltor.Mods.Common/UI/InputModes/AttackMoveInputMode.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/InputModes/TargetedCommandInputMode.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <utility>

namespace Veltor::Common {

namespace command_bar_detail {

// What the bar's buttons need of an entity's kind, made once.
using KindTest = bool (*)(const EntityDescriptor&);

template <class T>
bool Carries(const EntityDescriptor& descriptor) {
    return descriptor.HasConfig<T>();
}

// Both configs must sit on the same kind: one selected entity that has only the first and another
// that has only the second do not enable the button.
const KindTest AttackMoves = [](const EntityDescriptor& d) {
    return Carries<AttackMoveConfig>(d) && Carries<MoverConfig>(d);
};
const KindTest TakesTargetCommand = [](const EntityDescriptor& d) {
    return Carries<EntityTargetCommandConfig>(d) && Carries<MoverConfig>(d);
};
// Either config is enough here, unlike the two tests above.
const KindTest TakesForceAlt = [](const EntityDescriptor& d) {
    return Carries<TransformToMoveConfig>(d) || Carries<ServiceHostCommandConfig>(d);
};
const KindTest TakesForceCtrl = [](const EntityDescriptor& d) { return Carries<AttackComponentConfig>(d); };
const KindTest TakesMoverCommand = [](const EntityDescriptor& d) { return Carries<GroundMoverConfig>(d); };

// True when no entity passes: an empty selection disables everything.
bool NonePasses(const std::vector<SimEntity*>& entities, KindTest test) {
    // An entity without a descriptor counts as not passing.
    return std::none_of(entities.begin(), entities.end(),
                        [test](const SimEntity* e) { return e->Descriptor() != nullptr && test(*e->Descriptor()); });
}

// No arguments or no such node means false, but a node whose text is not a boolean throws, so a
// mistyped value is not silently read as off.
bool FlashOnClickArgument(const WidgetLogicSettings* arguments) {
    if (arguments == nullptr) return false;
    const TextNode* node = arguments->Find(std::string(CommandBarLogic::FlashOnClickKey));
    if (node == nullptr) return false;
    const std::optional<bool> value = ParseBooleanText(node->Value().View());
    if (!value)
        throw FormatError(fmt::format("The command bar's {} is no boolean: '{}'.", CommandBarLogic::FlashOnClickKey,
                                      node->Value().View()));
    return *value;
}

} // namespace command_bar_detail

namespace bar = command_bar_detail;

CommandBarLogic::CommandBarLogic(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments)
    : world_(&world), flashOnClick_(bar::FlashOnClickArgument(arguments)) {
    SelectionSet::OfWorld(world);
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        auto* button = widget.FindDescendantAs<ClickableControl>(ButtonIds[slot]);
        // A layout may leave out buttons. Their entry in buttons_ is then not set by Wire, and
        // HandleShiftKey skips null entries.
        if (button == nullptr) continue;
        Wire(static_cast<Slot>(slot), *button);
    }
    if (auto* keys = widget.FindDescendantAs<KeyHandlerListControl>(KeyHandlerId))
        keys->AddHandler([this](const KeyboardInput& input) { return HandleShiftKey(input); });
}

// Builds the logic without a widget tree: no button is wired and no key handler is added.
CommandBarLogic::CommandBarLogic(SimulationWorld& world, bool flashOnClick)
    : world_(&world), flashOnClick_(flashOnClick) {
    SelectionSet::OfWorld(world);
}

template <class F>
void CommandBarLogic::Unsynced(F&& f) {
    // The hold is declared before the region runs, so it is released only after f has returned or
    // thrown.
    SimulationWorld::InputModeHold hold(*world_);
    UnsyncedRegion::Run(world_, std::forward<F>(f));
}

void CommandBarLogic::Wire(Slot slot, ClickableControl& button) {
    buttons_[slot] = &button;
    BindViewportOverlay(button);
    BindButton(slot, button);
    // No rules component of the shared library takes these two (the kinds
    // that do belong to a game's own rules): while nothing selected offers
    // them the buttons are not shown at all, rather than shown dead.
    if (slot == TargetCommandSlot)
        button.IsVisible = [this, &button] { return button.Visible && OffersTargetCommand(); };
    else if (slot == DeploySlot)
        button.IsVisible = [this, &button] { return button.Visible && OffersDeploy(); };
    switch (slot) {
    case AttackMoveSlot:
    case TargetCommandSlot:
        // A shortcut passes false, so pressing it again leaves the mode on, while a click on the
        // lit button cancels it.
        button.ShortcutPressed = [this, slot](const KeyboardInput&) { ToggleMode(slot, false); };
        break;
    case MoverCommandSlot:
    case DeploySlot:
    case StopSlot:
        button.ShortcutPressed = [this, slot](const KeyboardInput&) {
            int32_t& flash = slot == MoverCommandSlot ? moverCommandFlash_
                             : slot == DeploySlot     ? deployFlash_
                                                      : stopFlash_;
            // A shortcut always flashes its button; a click does so only when flashOnClick_ is
            // set.
            flash = FlashTicks;
            Click(slot);
        };
        break;
    default: break;
    }
}

void CommandBarLogic::BindButton(Slot slot, ClickableControl& button) {
    // The slot is captured by value and the state is asked for at each call, so nothing has to be
    // pushed to the button when the selection changes.
    button.IsDisabled = [this, slot] { return IsDisabledQuery(slot); };
    button.EmphasisCheck = [this, slot] { return IsHighlighted(slot); };
    button.Activated = [this, slot] { Click(slot); };
}

void CommandBarLogic::Tick() {
    // The counters stop at zero, which IsHighlighted reads as unlit.
    for (int32_t* flash : {&deployFlash_, &moverCommandFlash_, &stopFlash_})
        if (*flash > 0) --*flash;
}

bool CommandBarLogic::IsOwnedLiveEntity(const SimEntity& entity) const {
    // The owner is tested for null first; otherwise an ownerless entity would match when there is
    // no local participant.
    return entity.Owner() != nullptr && entity.Owner() == world_->LocalParticipant() && entity.InWorld() &&
           !entity.IsDead();
}

// Rebuilds everything derived from the selection, and returns at once while the change count
// equals the stored stamp. The cached answers can therefore be older than an entity's death, which
// is why the methods that issue commands test each entity again.
void CommandBarLogic::RefreshSelection() {
    const SelectionSet& selection = SelectionSet::OfWorld(*world_);
    if (selection.ChangeCount() == selectionStamp_) return;
    ++rebuilds_;
    ownedSelection_.clear();
    held_.clear();
    for (SimEntity* entity : selection.Selected()) {
        if (entity == nullptr || !IsOwnedLiveEntity(*entity)) continue;
        ownedSelection_.push_back(entity);
        // These shared pointers keep the entities alive while ownedSelection_ and deployPairs_
        // refer to them by plain pointer, so the three lists must be rebuilt together.
        held_.push_back(entity->shared_from_this());
    }

    attackMoveDisabled_ = bar::NonePasses(ownedSelection_, bar::AttackMoves);
    targetCommandDisabled_ = bar::NonePasses(ownedSelection_, bar::TakesTargetCommand);
    forceAltDisabled_ = bar::NonePasses(ownedSelection_, bar::TakesForceAlt);
    forceCtrlDisabled_ = bar::NonePasses(ownedSelection_, bar::TakesForceCtrl);
    moverCommandDisabled_ = bar::NonePasses(ownedSelection_, bar::TakesMoverCommand);

    deployPairs_.clear();
    for (SimEntity* entity : ownedSelection_)
        for (DeployCommandSource& component : entity->All<DeployCommandSource>())
            deployPairs_.push_back({entity, &component});

    // Off only when every entity carries the restriction with the flag set.
    bool stopAllowed = false;
    bool queueAllowed = false;
    for (SimEntity* entity : ownedSelection_) {
        const CommandBarRestriction* restriction = entity->GetOrDefault<CommandBarRestriction>();
        // With two entities, one disallowing stop and one without the restriction, stop stays
        // enabled. With an empty selection the flags stay false and both buttons are disabled.
        stopAllowed = stopAllowed || restriction == nullptr || !restriction->StopDisallowed();
        queueAllowed = queueAllowed || restriction == nullptr || !restriction->QueueDisallowed();
    }
    stopDisabled_ = !stopAllowed;
    queueModeDisabled_ = !queueAllowed;
    // The stamp is stored last, so a rebuild cut short by an exception is done again on the next
    // query.
    selectionStamp_ = SelectionSet::OfWorld(*world_).ChangeCount();
}

bool CommandBarLogic::OffersTargetCommand() {
    RefreshSelection();
    return !targetCommandDisabled_;
}

bool CommandBarLogic::OffersDeploy() {
    RefreshSelection();
    return !deployPairs_.empty();
}

bool CommandBarLogic::IsDisabledQuery(Slot slot) {
    RefreshSelection();
    switch (slot) {
    case AttackMoveSlot: return attackMoveDisabled_;
    case ForceAltSlot: return forceAltDisabled_;
    case ForceCtrlSlot: return forceCtrlDisabled_;
    case TargetCommandSlot: return targetCommandDisabled_;
    case MoverCommandSlot: return moverCommandDisabled_;
    // Deploy readiness can change without a selection change, so it is asked of the components
    // each time instead of being cached.
    case DeploySlot: return !CanDeployNow();
    case StopSlot: return stopDisabled_;
    case QueueModeSlot: return queueModeDisabled_;
    default: return true;
    }
}

// A forced-modifier mode answers from its own stored modifiers, whatever keys are down. In another
// command input mode the keys held now decide, and outside both nothing counts as forced.
bool CommandBarLogic::IsModifierForced(ModifierKeys flag) const {
    Object* mode = world_->InputMode();
    if (const auto* forced = TypeCast<ForcedModifierInputMode>(mode))
        return HasModifier(forced->ForcedModifiers(), flag);
    if (TypeCast<CommandInputMode>(mode) != nullptr) return HasModifier(CurrentModifiers(), flag);
    return false;
}

// Being const, this cannot refresh the cache; the disabled flags it reads are those of the last
// RefreshSelection.
bool CommandBarLogic::IsHighlighted(Slot slot) const {
    Object* mode = world_->InputMode();
    switch (slot) {
    case AttackMoveSlot: return TypeCast<AttackMoveInputMode>(mode) != nullptr;
    case ForceAltSlot: return !forceAltDisabled_ && IsModifierForced(ModifierKeys::Alt);
    case ForceCtrlSlot:
        return !forceCtrlDisabled_ && IsModifierForced(ModifierKeys::Ctrl) &&
               TypeCast<AttackMoveInputMode>(mode) == nullptr;
    case TargetCommandSlot: return TypeCast<TargetedCommandInputMode>(mode) != nullptr;
    case MoverCommandSlot: return moverCommandFlash_ > 0;
    case DeploySlot: return deployFlash_ > 0;
    case StopSlot: return stopFlash_ > 0;
    case QueueModeSlot: return !queueModeDisabled_ && IsModifierForced(ModifierKeys::Shift);
    default: return false;
    }
}

void CommandBarLogic::Click(Slot slot) {
    const bool queued = HasModifier(CurrentModifiers(), ModifierKeys::Shift);
    switch (slot) {
    case AttackMoveSlot:
    case TargetCommandSlot: ToggleMode(slot, true); break;
    // Alt and Ctrl are forced in one-shot form, while the queue button passes false for Shift.
    case ForceAltSlot: ToggleForcedModifier(ModifierKeys::Alt, true, slot); break;
    case ForceCtrlSlot: ToggleForcedModifier(ModifierKeys::Ctrl, true, slot); break;
    case QueueModeSlot: ToggleForcedModifier(ModifierKeys::Shift, false, slot); break;
    case MoverCommandSlot:
        if (flashOnClick_) moverCommandFlash_ = FlashTicks;
        // The command goes to every live owned entity in the selection, not only to those whose
        // kind enabled the button.
        IssueToSelection([queued](SimEntity& entity) {
            return CommandRecord::CreateBasic(std::string(CommandNames::MoveAside), entity.shared_from_this(), queued);
        });
        break;
    case DeploySlot:
        if (flashOnClick_) deployFlash_ = FlashTicks;
        IssueDeployCommands(queued);
        break;
    case StopSlot:
        if (flashOnClick_) stopFlash_ = FlashTicks;
        IssueToSelection([](SimEntity& entity) {
            // Stop is never queued, even with Shift held.
            return CommandRecord::CreateBasic(std::string(CommandNames::Stop), entity.shared_from_this(), false);
        });
        break;
    default: break;
    }
}

// Being highlighted stands for the mode being active already, so the first branch either cancels
// it or leaves it alone and never builds a second one.
void CommandBarLogic::ToggleMode(Slot slot, bool allowCancel) {
    if (IsHighlighted(slot)) {
        if (allowCancel) Unsynced([&] { CommandInputMode::CancelWorldInputMode(*world_); });
        return;
    }
    const int32_t button = world_->GameSettingsSection().CommandButton();
    std::unique_ptr<Object> mode;
    if (slot == AttackMoveSlot) {
        mode = std::make_unique<AttackMoveInputMode>(ownedSelection_, button);
    } else {
        TargetedCommandInputMode::Subjects subjects;
        for (SimEntity* entity : ownedSelection_) subjects.push_back(entity->shared_from_this());
        mode = std::make_unique<TargetedCommandInputMode>(std::move(subjects),
                                                          std::string(EntityTargetCommandConfig::CommandName),
                                                          std::string(EntityTargetCommandConfig::Cursor), button);
    }
    // Ownership of the new mode passes to the world.
    Unsynced([&] { world_->SetInputMode(std::move(mode)); });
}

void CommandBarLogic::ToggleForcedModifier(ModifierKeys modifier, bool oneShot, Slot slot) {
    if (IsHighlighted(slot)) {
        // This cancels whatever input mode is current. The button can also be lit by a held key in
        // another command input mode, and a click then ends that mode.
        Unsynced([&] { CommandInputMode::CancelWorldInputMode(*world_); });
        return;
    }
    Unsynced([&] { world_->SetInputMode(std::make_unique<ForcedModifierInputMode>(modifier, oneShot)); });
}

void CommandBarLogic::IssueBatch(const std::vector<CommandRecord>& commands) {
    Unsynced([&] {
        for (const CommandRecord& command : commands) world_->IssueCommand(command);
    });
    std::vector<const CommandRecord*> batch;
    batch.reserve(commands.size());
    // The batch points into commands, which the caller keeps alive for the whole call. Collecting
    // the records lets the phrase helper see one order given to many entities as a single batch.
    for (const CommandRecord& command : commands) batch.push_back(&command);
    EntityPhraseHelpers::PlayForOrders(batch);
}

void CommandBarLogic::IssueToSelection(const std::function<CommandRecord(SimEntity&)>& maker) {
    RefreshSelection();
    std::vector<CommandRecord> commands;
    commands.reserve(ownedSelection_.size());
    // The cache follows the selection's changes; an entity may have died
    // since, or left the world before the selection dropped it.
    for (SimEntity* entity : ownedSelection_)
        if (IsOwnedLiveEntity(*entity)) commands.push_back(maker(*entity));
    IssueBatch(commands);
}

// Works on the pairs as they stand and does not refresh them; IsDisabledQuery does so before
// calling it. Liveness is tested before the component is asked.
bool CommandBarLogic::CanDeployNow() {
    const bool queued = HasModifier(CurrentModifiers(), ModifierKeys::Shift);
    return std::any_of(deployPairs_.begin(), deployPairs_.end(), [this, queued](const DeployPair& p) {
        return IsOwnedLiveEntity(*p.Entity) && p.Component->CanDeploy(*p.Entity, queued);
    });
}

// Reduces a group to the one state whose members may act. Undeployed with Deployed gives
// Undeployed; all Deployed gives Deployed; Deployed mixed with some third state gives nothing, as
// does an empty list. One Undeployed member decides the result wherever it stands in the list.
std::optional<int32_t> CommandBarLogic::CombineDeployStates(std::span<const int32_t> states) {
    bool sawDeployed = false;
    bool sawOther = false;
    for (const int32_t state : states) {
        if (state == DeployStateSource::Undeployed) return DeployStateSource::Undeployed;
        if (state == DeployStateSource::Deployed)
            sawDeployed = true;
        else
            sawOther = true;
    }
    if (sawDeployed && !sawOther) return DeployStateSource::Deployed;
    return std::nullopt;
}

void CommandBarLogic::IssueDeployCommands(bool queued) {
    RefreshSelection();
    std::vector<DeployPair> ready;
    // Pairs that cannot deploy now are dropped before grouping, so their state does not hold back
    // or steer the others.
    for (const DeployPair& pair : deployPairs_)
        if (IsOwnedLiveEntity(*pair.Entity) && pair.Component->CanDeploy(*pair.Entity, queued)) ready.push_back(pair);

    // Entities of one kind deploy together: where some are undeployed only
    // those go, where all are deployed all go, and a group on the way
    // between waits.
    struct Group {
        const EntityDescriptor* Descriptor;
        // The component's dynamic class is part of the key, so two different deploy sources on one
        // kind of entity are judged apart.
        std::type_index Class;
        std::vector<int32_t> States;
    };
    std::vector<Group> groups;
    // Null for a component that reports no deploy state. Such a pair joins no group and is not
    // held back by the others.
    const auto stateOf = [](const DeployPair& pair) { return dynamic_cast<const DeployStateSource*>(pair.Component); };
    const auto groupOf = [&groups](const DeployPair& pair) -> Group* {
        const std::type_index type(typeid(*pair.Component));
        for (Group& group : groups)
            if (group.Descriptor == pair.Entity->Descriptor() && group.Class == type) return &group;
        return nullptr;
    };
    for (const DeployPair& pair : ready) {
        const DeployStateSource* state = stateOf(pair);
        if (state == nullptr) continue;
        Group* group = groupOf(pair);
        if (group == nullptr) {
            groups.push_back({pair.Entity->Descriptor(), std::type_index(typeid(*pair.Component)), {}});
            // The pointer is taken afresh after the insertion, which may move the vector's
            // elements; groupOf likewise searches anew for each pair.
            group = &groups.back();
        }
        group->States.push_back(state->CurrentDeployState());
    }

    std::vector<CommandRecord> commands;
    for (const DeployPair& pair : ready) {
        if (const DeployStateSource* state = stateOf(pair)) {
            // The lookup cannot fail here, since the first loop made a group for every ready pair
            // with a state. With two undeployed and one deployed of a kind, the group gives
            // Undeployed: the two get commands and the deployed one is skipped.
            const std::optional<int32_t> combined = CombineDeployStates(groupOf(pair)->States);
            if (!combined || *combined != state->CurrentDeployState()) continue;
        }
        // A component may still decline by returning no command.
        if (std::optional<CommandRecord> command = pair.Component->DeployCommand(*pair.Entity, queued))
            commands.push_back(std::move(*command));
    }
    IssueBatch(commands);
}

// Gives shortcuts a second chance when extra modifiers keep them from matching. The first pass
// ignores Shift for four buttons; the second ignores Shift and Ctrl for attack-move alone. The
// result tells whether the key was taken.
bool CommandBarLogic::HandleShiftKey(const KeyboardInput& input) {
    const auto matches = [](const ClickableControl& button, const KeyboardInput& key) {
        return button.ShortcutBinding.GetValue().IsValid() && button.ShortcutBinding.IsActivatedBy(key);
    };
    const auto fire = [](ClickableControl& button, const KeyboardInput& key) {
        if (button.ShortcutPressed) button.ShortcutPressed(key);
        // The key counts as taken once a button matches, even if that button has no shortcut
        // callback.
        return true;
    };
    if (HasModifier(input.Modifiers, ModifierKeys::Shift)) {
        KeyboardInput unshifted = input;
        unshifted.Modifiers = static_cast<ModifierKeys>(static_cast<int32_t>(input.Modifiers) &
                                                        ~static_cast<int32_t>(ModifierKeys::Shift));
        // The first match in this order wins, so it settles which button acts if two share a key.
        // Stop is not in the list, so this pass does not fire it.
        for (const Slot slot : {TargetCommandSlot, DeploySlot, MoverCommandSlot, AttackMoveSlot}) {
            ClickableControl* button = buttons_[slot];
            if (button == nullptr || button->IsDisabledNow() || !matches(*button, unshifted)) continue;
            if (button->IgnoreRepeatedShortcut && input.Repeated) continue;
            const bool firesOnRelease = slot == TargetCommandSlot || slot == AttackMoveSlot;
            // A key release can fire only the two mode buttons; deploy and the mover command are
            // skipped on release.
            if (input.Kind == KeyInputKind::Up && !firesOnRelease) continue;
            // The handler gets the original input. The stripped copy serves only for matching, and
            // Click reads Shift from the current modifiers to decide on queuing.
            return fire(*button, input);
        }
    }
    ClickableControl* attackMove = buttons_[AttackMoveSlot];
    // The next test reads the cached flag directly, so the cache has to be brought up to date
    // first.
    if (attackMove != nullptr) RefreshSelection();
    if (attackMove != nullptr && !attackMoveDisabled_) {
        KeyboardInput bare = input;
        bare.Modifiers = static_cast<ModifierKeys>(static_cast<int32_t>(input.Modifiers) &
                                                   ~static_cast<int32_t>(ModifierKeys::Shift | ModifierKeys::Ctrl));
        // With attack-move bound to plain A, Ctrl+A and Ctrl+Shift+A both match here. Alt is not
        // stripped, so Alt+A is compared with Alt still set.
        if (matches(*attackMove, bare)) return fire(*attackMove, input);
    }
    return false;
}

const TypeInfo& CommandBarLogic::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandBarLogic>("CommandBarLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument, WidgetArgKeys::LogicSettings},
                                                   &CommandBarLogic::Create);
    return info;
}

} // namespace Veltor::Common
