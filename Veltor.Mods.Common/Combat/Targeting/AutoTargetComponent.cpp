/*
 * Runs the stance, scan and retaliation logic of an entity that picks its own targets. Idle ticks
 * and damage both lead to ScanForTarget, which asks the override sources first and then lets
 * ChooseTarget rank what lies in range; the result goes to Attack, which hands it to the active
 * attack components. The stance gates each of these steps, and the scan pause, counted down in
 * Tick, is shared by the idle and the damage path. OnCreated has to run before any of this, since
 * it gathers the lists the scans walk.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Combat/Targeting/StartStanceValue.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRule.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// Compared for equality with a component's combined weapon flags, not tested as a bit: a mask of 1
// restricts the search to enemies, while a mask with further bits set skips that filter.
constexpr int32_t EnemyOnly = 1;

int32_t RelationBits(const ParticipantObject& viewer, const ParticipantObject* other) {
    return static_cast<int32_t>(viewer.StanceToward(other));
}

} // namespace

// An explicit start stance wins over the owner's initial one. Just the numbers are set here; the
// stance's flag needs the entity and waits for OnCreated. Starting with NoFlagToken tells
// ApplyStanceFlag that there is nothing to give back yet.
AutoTargetComponent::AutoTargetComponent(const AutoTargetConfig& config, const ParticipantObject* owner,
                                         const StartStanceValue* start)
    : ConditionalComponent(&config), config_(&config), flagToken_(NoFlagToken) {
    const int32_t stance = start != nullptr ? start->Stance() : InitialStanceFor(owner);
    SetStance(stance);
}

AutoTargetComponent::~AutoTargetComponent() = default;

// A missing owner, a bot and a non-playing participant all get the computer stance.
int32_t AutoTargetComponent::InitialStanceFor(const ParticipantObject* owner) const noexcept {
    const bool human = owner != nullptr && !owner->IsBot() && !owner->IsNonPlaying();
    return human ? config_->InitialStanceForHuman : config_->InitialStanceForComputer;
}

void AutoTargetComponent::OnCreated(SimEntity& entity) {
    // Every component is installed by now, so the lists are complete.
    for (AttackComponent& attack : entity.All<AttackComponent>()) attackComponents_.push_back(&attack);
    // Settled once: a mover must be present and the rules must allow movement. Later code reads
    // mayMove_ and does not look for the mover again.
    mayMove_ = config_->MayMove && entity.GetOrDefault<EntityMover>() != nullptr;
    for (TargetPriorityRule& rule : entity.All<TargetPriorityRule>()) priorities_.push_back(&rule);
    // Highest priority first. The stable sort keeps equal priorities in component order, and
    // ActivePriorities passes this order on to ChooseTarget.
    std::stable_sort(priorities_.begin(), priorities_.end(),
                     [](const TargetPriorityRule* a, const TargetPriorityRule* b) {
                         return a->RuleConfig().Priority > b->RuleConfig().Priority;
                     });
    for (TargetOverrideSource& source : entity.All<TargetOverrideSource>()) targetOverrides_.push_back(&source);
    for (StanceChangeListener& listener : entity.All<StanceChangeListener>()) stanceListeners_.push_back(&listener);
    ApplyStanceFlag(entity);
    ConditionalComponent::OnCreated(entity);
}

// Filtered anew on each call, because a component's condition can switch it on or off between
// scans.
std::vector<AttackComponent*> AutoTargetComponent::ActiveAttackComponents() const {
    std::vector<AttackComponent*> active;
    for (AttackComponent* attack : attackComponents_)
        if (!attack->IsDisabled()) active.push_back(attack);
    return active;
}

std::vector<std::shared_ptr<EntityAction>>
AutoTargetComponent::AttacksOnTheWay(SimEntity& entity, const CommandTarget& target, bool pursue) {
    std::vector<std::shared_ptr<EntityAction>> attacks;
    // A component that has no action for this target returns null and is left out, so the result
    // may be empty.
    for (AttackComponent* attack : ActiveAttackComponents())
        if (std::shared_ptr<EntityAction> action =
                attack->GetAttackAction(entity, AttackSource::OnTheWay, target, pursue, false, std::nullopt))
            attacks.push_back(std::move(action));
    return attacks;
}

std::vector<const TargetPriorityRuleConfig*> AutoTargetComponent::ActivePriorities() const {
    std::vector<const TargetPriorityRuleConfig*> active;
    for (const TargetPriorityRule* rule : priorities_)
        if (!rule->IsDisabled()) active.push_back(&rule->RuleConfig());
    return active;
}

// Gives back the old stance's flag before taking the new one, so that the two are not held
// together. A stance without an entry in FlagByStance, either because its flag name is empty or
// because it lies outside 0 to 3, obtains nothing.
void AutoTargetComponent::ApplyStanceFlag(SimEntity& entity) {
    if (flagToken_ != NoFlagToken) GiveBackFlag(entity, flagToken_);
    const auto named = config_->FlagByStance.find(stance_);
    if (named != config_->FlagByStance.end()) ObtainFlag(entity, named->second, flagToken_);
}

void AutoTargetComponent::ChangeStance(SimEntity& entity, int32_t stance) {
    if (stance == stance_) return;
    // Kept before SetStance overwrites it, as the listeners are told both values. Going from 2 to
    // 3, they hear old 2 and new 3, and by then Stance() already returns 3 and the flag has been
    // swapped.
    const int32_t oldStance = stance_;
    SetStance(stance);
    ApplyStanceFlag(entity);
    for (StanceChangeListener* listener : stanceListeners_) listener->StanceChanged(entity, *this, oldStance, stance);
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    // Without a current action there is no chain to tell; the component listeners have been told
    // already.
    if (current == nullptr) return;
    // Collected first: a listener may change the chain it is told from.
    std::vector<StanceChangeListener*> actions;
    for (StanceChangeListener* action : current->ActionsOfType<StanceChangeListener>()) actions.push_back(action);
    for (StanceChangeListener* action : actions) action->StanceChanged(entity, *this, oldStance, stance);
}

void AutoTargetComponent::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    // The rule applies to the command alone: with StanceChangeAllowed off, an owner change still
    // alters the stance. As examples of odd values, 9 scans and moves like 3 but holds no flag,
    // and -1 neither scans when idle nor strikes back.
    if (command.Name() != CommandNames::SetTargetingStance || !config_->StanceChangeAllowed) return;
    // The value is stored as sent; values outside the four stances act by
    // their comparisons with them.
    ChangeStance(entity, static_cast<int32_t>(command.ExtraData()));
}

// The pause stands still while the component is disabled and goes on from the same count once it
// is enabled again.
void AutoTargetComponent::Tick(SimEntity&) {
    if (!IsDisabled() && scanDelay_ > 0) --scanDelay_;
}

// Stance 2 scans but stays in place; 3 and above may also move to the target, given a mover. The
// scan pause is respected here, so most of the work is skipped on ticks where the pause is still
// running.
void AutoTargetComponent::IdleTick(SimEntity& entity) {
    if (IsDisabled() || !config_->ScanWhenIdle || stance_ < 2) return;
    const bool allowMove = mayMove_ && stance_ != 2;
    const CommandTarget target = ScanForTarget(entity, allowMove, config_->MayTurn, false);
    if (target.Kind() != TargetKind::None) Attack(target, allowMove);
}

// Replaces whatever stance was chosen before with the new owner's initial one. With the default
// rules, an entity in stance 2 that passes from a human to a bot goes to 3. Using ChangeStance
// keeps the flag and the listeners in step.
void AutoTargetComponent::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    ChangeStance(entity, InitialStanceFor(newOwner));
}

// Every active attack component gets the target, not just the one whose weapons led to the choice.
void AutoTargetComponent::Attack(const CommandTarget& target, bool allowMove) const {
    for (AttackComponent* attack : ActiveAttackComponents())
        attack->AttackTarget(target, AttackSource::Automatic, false, allowMove, false, std::nullopt);
}

// Sources are asked in component order and the first one that names a target wins.
CommandTarget AutoTargetComponent::OverrideTarget(SimEntity& entity) const {
    for (TargetOverrideSource* source : targetOverrides_) {
        CommandTarget target = source->OverrideTarget(entity);
        if (target.Kind() != TargetKind::None) return target;
    }
    return CommandTarget::None;
}

// The order of the steps matters. A running pause or a lack of active attack components ends the
// scan before any random number is drawn, and an override target is returned before a new pause is
// set, so the next call may ask the sources again at once.
CommandTarget AutoTargetComponent::ScanForTarget(SimEntity& entity, bool allowMove, bool allowTurn, bool ignoreDelay) {
    if (!ignoreDelay && scanDelay_ > 0) return CommandTarget::None;
    const std::vector<AttackComponent*> attacks = ActiveAttackComponents();
    if (attacks.empty()) return CommandTarget::None;
    CommandTarget overridden = OverrideTarget(entity);
    if (overridden.Kind() != TargetKind::None) return overridden;
    // Drawn before the search, so a scan that finds nothing also waits. The defaults 3 and 8 give
    // 3 to 7 ticks. The generator is shared by the simulation, so adding, dropping or moving a
    // draw shifts the numbers that later users get. A caller that ignores the delay neither draws
    // nor changes a running pause.
    if (!ignoreDelay) scanDelay_ = entity.World().SharedRandom().Next(config_->MinScanDelay, config_->MaxScanDelay);
    for (AttackComponent* attack : attacks) {
        const int32_t relations = attack->CombinedWeaponFlags();
        if (relations == 0) continue;
        // A cell counts as 1024 length units: a radius of 5 gives 5120, while the default of -1
        // falls back to this component's own maximum range.
        const int32_t range =
            config_->ScanRadiusCells >= 1 ? config_->ScanRadiusCells * 1024 : attack->MaximumRange().Length;
        CommandTarget chosen = ChooseTarget(entity, *attack, relations, range, allowMove, allowTurn);
        // The first attack component that finds something ends the scan. Priorities are therefore
        // compared within one component's candidates, not across components.
        if (chosen.Kind() != TargetKind::None) return chosen;
    }
    return CommandTarget::None;
}

// Collects live entities and, where allowed, frozen images around the entity, drops those that
// fail the relation, visibility, rule, weapon or facing tests, and keeps the best of the rest.
// Without an enabled priority rule nothing can be chosen.
CommandTarget AutoTargetComponent::ChooseTarget(SimEntity& entity, AttackComponent& attack, int32_t relations,
                                                int32_t range, bool allowMove, bool allowTurn) const {
    const std::vector<const TargetPriorityRuleConfig*> priorities = ActivePriorities();
    const ParticipantObject* viewer = entity.Owner();
    if (priorities.empty() || viewer == nullptr) return CommandTarget::None;
    const Int3Position centre = entity.CenterPosition();

    std::vector<CommandTarget> candidates;
    for (SimEntity* found : entity.World().FindEntitiesInCircle(centre, range))
        candidates.push_back(CommandTarget::Entity(found->shared_from_this()));
    // Images of remembered entities count when the entity may move towards them or when the attack
    // rules accept them in range. They come from the layer on the owner's participant entity, so
    // an owner without one adds none.
    if (allowMove || attack.AttackConfig().FrozenTargetsInRange) {
        const SimEntity* own = viewer->ParticipantEntity();
        if (const FrozenImageLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<FrozenImageLayer>())
            for (FrozenImage* image : layer->InCircle(centre, WorldLength(range), false))
                candidates.push_back(CommandTarget::Frozen(layer->GetById(image->ID())));
    }

    CommandTarget chosen = CommandTarget::None;
    // Needed beside the lowest starting priority: a rule whose priority is itself that minimum
    // would otherwise have to beat a distance of 0 and could not win.
    bool anyChosen = false;
    int32_t chosenPriority = std::numeric_limits<int32_t>::min();
    int32_t chosenDistance = 0;
    for (const CommandTarget& candidate : candidates) {
        TargetTypeSet types;
        const ParticipantObject* owner = nullptr;
        if (candidate.Kind() == TargetKind::Entity) {
            const SimEntity& other = *candidate.TargetEntity();
            // With enemy-only weapons a live entity must appear hostile, whereas the image branch
            // below drops only those whose owner is an ally.
            if (relations == EnemyOnly && !AppearsHostileTo(other, entity)) continue;
            types = other.CollectFromEnabledComponents();
            if (IsTargetingRefused(entity, other) || !other.IsVisibleTo(viewer)) continue;
            owner = other.Owner();
        } else if (candidate.Kind() == TargetKind::FrozenImage) {
            const FrozenImage& image = *candidate.TargetFrozenImage();
            if (relations == EnemyOnly &&
                RelationBits(*viewer, image.Owner()) == static_cast<int32_t>(ParticipantRelation::Ally))
                continue;
            // Bots do not chase memories of what is gone.
            if (viewer->IsBot() && image.LiveEntity() == nullptr) continue;
            types = image.TargetTypes();
            owner = image.Owner();
        } else {
            continue;
        }
        // The rules take the owner by reference, so a candidate without one cannot be judged.
        if (owner == nullptr) continue;

        // Rules below the best priority so far are dropped before the weapon checks. Equal ones
        // stay, since a nearer target may still win: after a choice of priority 10 at distance
        // 3000, a candidate with only priority 5 is skipped, but one with 10 at 2000 replaces it.
        std::vector<const TargetPriorityRuleConfig*> valid;
        for (const TargetPriorityRuleConfig* p : priorities)
            if (p->Priority >= chosenPriority && p->Accepts(*viewer, *owner, types)) valid.push_back(p);
        if (valid.empty()) continue;

        std::vector<WeaponMount*> weapons = attack.ChooseWeaponsFor(candidate, false);
        // An entity that must stay put needs a weapon that reaches from here and whose minimum
        // range does not cover the target. With a maximum of 5120 and a minimum of 1024, targets
        // at 800 and 6000 lose that weapon and one at 3000 keeps it. A minimum of 0 means there is
        // none. If movement is allowed, distance rules out no weapon.
        if (!allowMove)
            std::erase_if(weapons, [&](const WeaponMount* mount) {
                const WorldLength minimum = mount->Definition().MinRange;
                return !candidate.IsInRange(centre, mount->MaximumRange()) ||
                       (minimum.Length > 0 && candidate.IsInRange(centre, minimum));
            });
        if (weapons.empty()) continue;
        // Without turning, the target must already lie within the aim tolerance.
        if (!allowTurn && !attack.IsFacingTarget(entity, candidate, attack.AttackConfig().AimTolerance)) continue;

        const int32_t distance = (candidate.CenterPosition() - centre).Length();
        // The rules come highest first, so the first that wins sets the priority and distance, and
        // the lower ones after it change nothing. The strict distance test leaves a tie with the
        // candidate met earlier, which makes the world's order part of the result.
        for (const TargetPriorityRuleConfig* p : valid) {
            if (!anyChosen || chosenPriority < p->Priority ||
                (chosenPriority == p->Priority && distance < chosenDistance)) {
                chosen = candidate;
                anyChosen = true;
                chosenPriority = p->Priority;
                chosenDistance = distance;
            }
        }
    }
    return chosen;
}

// Judges by stance, owner and target types alone; range, weapons and refusals are not looked at
// here.
bool AutoTargetComponent::AnyPriorityAccepts(const SimEntity& entity, const ParticipantObject* owner,
                                             TargetTypeSet types) const {
    if (owner == nullptr || stance_ < 2 || entity.Owner() == nullptr) return false;
    for (const TargetPriorityRuleConfig* p : ActivePriorities())
        if (p->Accepts(*entity.Owner(), *owner, types)) return true;
    return false;
}

bool AutoTargetComponent::IsTargetingRefused(const SimEntity& attacker, const SimEntity& target) {
    for (const AutoTargetRefusal& refusal : target.All<AutoTargetRefusal>())
        if (refusal.RefusesAutoTargeting(target, attacker)) return true;
    return false;
}

void AutoTargetComponent::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    // A busy entity does not strike back. Negative damage is ignored, while a hit of exactly 0
    // still counts.
    if (IsDisabled() || !entity.IsIdle() || stance_ < 1 || event.Damage.Amount() < 0) return;
    SimEntity* attacker = event.Attacker;
    if (attacker == nullptr || attacker->Disposed()) return;
    // A target named by an override source takes precedence, so the attacker is left unanswered.
    if (OverrideTarget(entity).Kind() != TargetKind::None) return;
    // An attacker riding inside a carrier is not in the world itself, so the answer is aimed at
    // its carrier.
    if (!attacker->InWorld())
        if (const CarriedPassenger* passenger = attacker->GetOrDefault<CarriedPassenger>())
            if (SimEntity* carrier = passenger->Carrier()) attacker = carrier;
    // An unseen attacker is answered only by an entity that can move and is in stance 3 or above.
    if ((!mayMove_ || stance_ < 3) && !attacker->IsVisibleTo(entity.Owner())) return;
    const CommandTarget attackerTarget = CommandTarget::Entity(attacker->shared_from_this());
    const std::vector<AttackComponent*> attacks = ActiveAttackComponents();
    const bool armed = std::any_of(attacks.begin(), attacks.end(), [&](const AttackComponent* attack) {
        return attack->CanTarget(attackerTarget, false, false);
    });
    if (!armed || AppearsAlliedTo(*attacker, entity)) return;
    // From stance 2 on, a scan may find a better target than the attacker. If the pause is still
    // running, nothing is found, or the result is a frozen image, the attacker stays the target.
    // Stance 1 skips the scan and answers the attacker directly, without moving.
    if (stance_ > 1) {
        const CommandTarget found = ScanForTarget(entity, mayMove_ && stance_ != 2, true, false);
        if (found.Kind() == TargetKind::Entity) attacker = found.TargetEntity().get();
    }
    // Records the entity struck in answer, which may be the scan's pick and not the one that dealt
    // the damage. The weak pointer does not keep it alive.
    lastAggressor_ = attacker->shared_from_this();
    Attack(CommandTarget::Entity(attacker->shared_from_this()), mayMove_ && stance_ > 2);
}

const TypeInfo& AutoTargetComponent::StaticType() {
    // Each Synced mark belongs to the field before it. The stance and the scan pause carry it; the
    // predicted stance is not registered at all.
    static const TypeInfo& info = TypeInfo::Describe<AutoTargetComponent>("AutoTargetComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>()
                                      .Interface<IdleTickListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<DamageListener>()
                                      .Interface<SyncedComponent>()
                                      .Interface<OnTheWayTargeting>()
                                      .Property("Stance", &AutoTargetComponent::Stance)
                                      .NonPublicField("stance", &AutoTargetComponent::stance_)
                                      .Synced()
                                      .NonPublicField("scanDelay", &AutoTargetComponent::scanDelay_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
