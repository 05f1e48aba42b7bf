#pragma once

// The logic of the in-game command bar: eight buttons that act on the
// selected entities of the local participant that are alive and in the
// world. Attack-move and the entity-target command switch the world into
// their modes (a second click cancels); forced Alt, forced Ctrl and the
// queue button switch into forced-modifier modes; the mover command, deploy
// and stop issue commands at once. Each button is disabled while no
// selected entity can take it and highlighted while its mode is active (the
// three command buttons for two ticks after their shortcut, and after a
// click when the FlashOnClick argument is true). The entity-target and
// deploy buttons are hidden while no selected entity offers them.
//
// The buttons ask their state every frame, so what the selection offers is
// cached and rebuilt only when the selection's change count moves. A key
// handler child lets the entity-target, deploy, mover and attack-move
// shortcuts fire with Shift held (and attack-move's with Ctrl too).
//
// Every button is optional. A present one without its overlay picture is
// BindViewportOverlay's NullReferenceError.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class DeployCommandSource;

class CommandBarLogic final : public WidgetLogic {
public:
    enum Slot : int32_t {
        AttackMoveSlot = 0,
        ForceAltSlot,
        ForceCtrlSlot,
        TargetCommandSlot,
        MoverCommandSlot,
        DeploySlot,
        StopSlot,
        QueueModeSlot,
        SlotCount
    };
    // The button ids, by slot.
    static constexpr std::array<std::string_view, SlotCount> ButtonIds = {
        "ATTACK_MOVE", "FORCE_MOVE", "FORCE_ATTACK", "GUARD", "SCATTER", "DEPLOY", "STOP", "QUEUE_ORDERS"};
    static constexpr std::string_view KeyHandlerId = "MODIFIER_SHORTCUTS";
    static constexpr std::string_view FlashOnClickKey = "FlashOnClick";
    static constexpr std::string_view WorldArgument = "world";
    static constexpr int32_t FlashTicks = 2;

    struct DeployPair {
        SimEntity* Entity;
        DeployCommandSource* Component;
    };

    // NullReferenceError when the world keeps no selection.
    CommandBarLogic(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments);
    // A bar without buttons of its own, for another bar's buttons of the
    // same kinds (BindButton).
    CommandBarLogic(SimulationWorld& world, bool flashOnClick);

    static std::unique_ptr<CommandBarLogic> Create(WidgetNode& widget, SimulationWorld& world,
                                                   const std::shared_ptr<const WidgetLogicSettings>& arguments) {
        return std::make_unique<CommandBarLogic>(widget, world, arguments.get());
    }

    // Counts the flashes down.
    void Tick() override;

    // With a forced-modifier mode active: whether it forces the key; with
    // another command mode: whether the key is held; without a mode: false.
    bool IsModifierForced(ModifierKeys flag) const;
    // Rebuilds the cache when the selection's change count moved.
    void RefreshSelection();
    // Whether a selected own entity takes the entity-target command, or has
    // a deploying component (deployable now or not).
    bool OffersTargetCommand();
    bool OffersDeploy();
    // One command per owned selected entity, in selection order, issued and
    // then acknowledged as one batch.
    void IssueToSelection(const std::function<CommandRecord(SimEntity&)>& maker);
    // The deploy button's work: of the components that can deploy, those
    // whose group (descriptor and class) agrees with their own state.
    void IssueDeployCommands(bool queued);
    bool IsOwnedLiveEntity(const SimEntity& entity) const;
    // Gives another bar's button the slot's state, highlight and click;
    // not its overlay picture, its shortcut or its hiding while nothing
    // selected offers it.
    void BindButton(Slot slot, ClickableControl& button);
    // The Shift shortcuts; answers whether one fired.
    bool HandleShiftKey(const KeyboardInput& input);

    // Of a group's deploy states: 0 when one is 0 (the first seen), 2 when
    // all are 2, none otherwise (also for no state at all).
    static std::optional<int32_t> CombineDeployStates(std::span<const int32_t> states);

    ClickableControl* Button(Slot slot) const noexcept { return buttons_[slot]; }
    bool FlashOnClick() const noexcept { return flashOnClick_; }
    const std::vector<SimEntity*>& OwnedSelection() const noexcept { return ownedSelection_; }
    const std::vector<DeployPair>& DeployPairs() const noexcept { return deployPairs_; }
    int32_t SelectionStamp() const noexcept { return selectionStamp_; }
    // How often the cache was rebuilt.
    int32_t Rebuilds() const noexcept { return rebuilds_; }
    int32_t DeployFlash() const noexcept { return deployFlash_; }
    int32_t MoverCommandFlash() const noexcept { return moverCommandFlash_; }
    int32_t StopFlash() const noexcept { return stopFlash_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Wire(Slot slot, ClickableControl& button);
    bool IsDisabledQuery(Slot slot);
    bool IsHighlighted(Slot slot) const;
    void Click(Slot slot);
    void ToggleMode(Slot slot, bool allowCancel);
    void ToggleForcedModifier(ModifierKeys modifier, bool oneShot, Slot slot);
    bool CanDeployNow();
    void IssueBatch(const std::vector<CommandRecord>& commands);
    template <class F>
    void Unsynced(F&& f);

    SimulationWorld* world_;
    std::vector<SimEntity*> ownedSelection_;
    // Keeps the entities of the cache, and their components, alive until the
    // next rebuild.
    std::vector<std::shared_ptr<SimEntity>> held_;
    std::vector<DeployPair> deployPairs_;
    int32_t selectionStamp_ = 0;
    bool attackMoveDisabled_ = true;
    bool forceAltDisabled_ = true;
    bool forceCtrlDisabled_ = true;
    bool targetCommandDisabled_ = true;
    bool moverCommandDisabled_ = true;
    bool stopDisabled_ = true;
    bool queueModeDisabled_ = true;
    int32_t deployFlash_ = 0;
    int32_t moverCommandFlash_ = 0;
    int32_t stopFlash_ = 0;
    int32_t rebuilds_ = 0;
    bool flashOnClick_ = false;
    std::array<ClickableControl*, SlotCount> buttons_{};
};

} // namespace Veltor::Common
