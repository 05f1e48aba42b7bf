/*
 * Ties two command bar buttons to the current selection and the world's input mode. The
 * constructor installs callbacks that work out their answers afresh when asked, so no selection
 * state is stored here. The queries with ready false decide whether a button shows, and those with
 * ready true whether it can start aiming. A click then opens or cancels a mode through Unsynced.
 * The callbacks capture this, so the logic must live for as long as the buttons may call them.
 */
#include "Veltor.Mods.Tesk/UI/RelocationCommandsLogic.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/GroupRelocationAbility.h"
#include "Veltor.Mods.Tesk/UI/EntityCellTargetMode.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationSourceMode.h"
#include "Veltor.Mods.Tesk/UI/GroupRelocationTargetMode.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Tesk {

namespace {

// The null test matters: without it an ownerless entity would count as the player's own in a world
// with no local participant.
bool OwnLiveEntity(const SimulationWorld& world, const SimEntity& entity) {
    return entity.Owner() != nullptr && entity.Owner() == world.LocalParticipant() && entity.InWorld() &&
           !entity.IsDead();
}

// An entity without a cooldown component is ready at once.
bool CooldownReady(const SimEntity& entity) {
    const CooldownComponent* cooldown = entity.GetOrDefault<CooldownComponent>();
    return cooldown == nullptr || cooldown->IsReady();
}

} // namespace

RelocationCommandsLogic::RelocationCommandsLogic(WidgetNode& widget, SimulationWorld& world) : world_(&world) {
    Common::SelectionSet::OfWorld(world);
    // While what is selected waits, a button shows how long in place of its
    // label.
    const auto showWait = [](Common::ClickableControl& button, std::function<std::optional<int32_t>()> wait,
                             SimulationWorld& world) {
        // The old label source is captured before it is replaced, so the button's own text returns
        // when there is no wait. A button that had no source gives nullopt.
        button.LabelTextSource = [label = button.LabelTextSource, wait = std::move(wait),
                                  w = &world]() -> std::optional<std::string> {
            if (const std::optional<int32_t> ticks = wait())
                return Common::FormatTicksAsClock(*ticks, w->Timestep(), false);
            return label ? label() : std::nullopt;
        };
    };
    if (auto* button = widget.FindDescendantAs<Common::ClickableControl>(CellButtonId)) {
        showWait(
            *button, [this] { return CellWait(); }, world);
        // The widget's own Visible flag still counts; the selection can hide the button but not
        // force it to show.
        button->IsVisible = [this, button] { return button->Visible && CellRelocation(false) != nullptr; };
        // While its mode is open the button stays enabled even when nothing is ready, otherwise a
        // second click could not leave the mode.
        button->IsDisabled = [this] { return CellRelocation(true) == nullptr && !CellModeActive(); };
        button->EmphasisCheck = [this] { return CellModeActive(); };
        button->Activated = [this] { ToggleCellMode(); };
    }
    // Wired like the cell button. Its mode test covers both picks, so the highlight lasts from the
    // source to the destination.
    if (auto* button = widget.FindDescendantAs<Common::ClickableControl>(GroupButtonId)) {
        showWait(
            *button, [this] { return GroupWait(); }, world);
        button->IsVisible = [this, button] { return button->Visible && GroupRelocation(false) != nullptr; };
        button->IsDisabled = [this] { return GroupRelocation(true) == nullptr && !GroupModeActive(); };
        button->EmphasisCheck = [this] { return GroupModeActive(); };
        button->Activated = [this] { ToggleGroupMode(); };
    }
}

template <class F>
void RelocationCommandsLogic::Unsynced(F&& f) {
    // As a local, the hold covers the whole of the call and is released even when f throws.
    SimulationWorld::InputModeHold hold(*world_);
    UnsyncedRegion::Run(world_, std::forward<F>(f));
}

// Searches in selection order, then in component order, for an enabled component. If the first
// unit is cooling down and the second is ready, ready false finds the first unit's and ready true
// the second's.
EntityCellTargetComponent* RelocationCommandsLogic::CellRelocation(bool ready, SimEntity** entity) const {
    for (SimEntity* selected : Common::SelectionSet::OfWorld(*world_).Selected()) {
        if (selected == nullptr || !OwnLiveEntity(*world_, *selected)) continue;
        if (ready && !CooldownReady(*selected)) continue;
        for (EntityCellTargetComponent& component : selected->All<EntityCellTargetComponent>())
            if (!component.IsDisabled()) {
                // Written on a hit alone; after a null result the caller's pointer keeps its
                // former value.
                if (entity != nullptr) *entity = selected;
                return &component;
            }
    }
    return nullptr;
}

GroupRelocationAbility* RelocationCommandsLogic::GroupRelocation(bool ready) const {
    for (SimEntity* selected : Common::SelectionSet::OfWorld(*world_).Selected()) {
        if (selected == nullptr || !OwnLiveEntity(*world_, *selected)) continue;
        for (GroupRelocationAbility& ability : selected->All<GroupRelocationAbility>()) {
            if (ability.IsDisabled()) continue;
            if (!ready) return &ability;
            // Readiness belongs to the ability's timer here, not to the unit's cooldown. An
            // ability that has no timer, is still charging or is paused is passed over, and the
            // search goes on.
            const Common::ChargeTimer* timer = ability.Timer();
            if (timer != nullptr && timer->IsReady() && !ability.IsPaused()) return &ability;
        }
    }
    return nullptr;
}

// One ready unit is enough for no wait at all. Otherwise the first enabled unit in selection order
// counts, not the shortest wait: with 120 and 40 ticks left in that order, the result is 120.
std::optional<int32_t> RelocationCommandsLogic::CellWait() const {
    if (CellRelocation(true) != nullptr) return std::nullopt;
    SimEntity* entity = nullptr;
    if (CellRelocation(false, &entity) == nullptr) return std::nullopt;
    const CooldownComponent* cooldown = entity->GetOrDefault<CooldownComponent>();
    if (cooldown == nullptr || cooldown->RemainingTicks() < 1) return std::nullopt;
    return cooldown->RemainingTicks();
}

// Follows the first enabled ability when none is ready. A missing or inactive timer, or one with
// less than a tick left, gives no wait, so the button keeps its label.
std::optional<int32_t> RelocationCommandsLogic::GroupWait() const {
    if (GroupRelocation(true) != nullptr) return std::nullopt;
    const GroupRelocationAbility* ability = GroupRelocation(false);
    const Common::ChargeTimer* timer = ability != nullptr ? ability->Timer() : nullptr;
    if (timer == nullptr || !timer->Active() || timer->RemainingTicks() < 1) return std::nullopt;
    return timer->RemainingTicks();
}

// Asks the world instead of remembering the click, so a mode opened or ended elsewhere is seen as
// well.
bool RelocationCommandsLogic::CellModeActive() const {
    return TypeCast<EntityCellTargetMode>(world_->InputMode()) != nullptr;
}

bool RelocationCommandsLogic::GroupModeActive() const {
    Object* mode = world_->InputMode();
    return TypeCast<GroupRelocationSourceMode>(mode) != nullptr || TypeCast<GroupRelocationTargetMode>(mode) != nullptr;
}

void RelocationCommandsLogic::ToggleCellMode() {
    // Tested before the search, so leaving the mode works even when no selected unit is ready any
    // more.
    if (CellModeActive()) {
        Unsynced([&] { Common::CommandInputMode::CancelWorldInputMode(*world_); });
        return;
    }
    SimEntity* entity = nullptr;
    EntityCellTargetComponent* component = CellRelocation(true, &entity);
    // The search is made anew at the click, so a selection that is no longer ready does nothing. A
    // component that is found also means entity has been set, which the next step relies on.
    if (component == nullptr) return;
    Unsynced([&] { component->BeginAiming(*entity); });
}

void RelocationCommandsLogic::ToggleGroupMode() {
    if (GroupModeActive()) {
        Unsynced([&] { Common::CommandInputMode::CancelWorldInputMode(*world_); });
        return;
    }
    GroupRelocationAbility* ability = GroupRelocation(true);
    if (ability == nullptr) return;
    // Aiming starts from the charge timer, where the cell button starts it from the component and
    // its unit.
    if (Common::ChargeTimer* timer = ability->Timer()) Unsynced([&] { Common::BeginAiming(*timer); });
}

const TypeInfo& RelocationCommandsLogic::StaticType() {
    // The argument keys stand in the order of Create's parameters: the widget, then the world.
    static const TypeInfo& info =
        TypeInfo::Describe<RelocationCommandsLogic>("RelocationCommandsLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &RelocationCommandsLogic::Create);
    return info;
}

} // namespace Veltor::Tesk
