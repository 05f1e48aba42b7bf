#pragma once

// The base of the input modes that turn pointer input on the map into
// commands for the selected entities (attack-move, targeted abilities and
// the like). The world's pointer handling hands each input to the mode with
// the cell under the pointer; the mode yields the commands to issue and
// names the cursor to show. Modifier keys read as flags: Shift (1) queues
// the command, Ctrl (4) asks for the assault form.
//
// Cancelling sets the world's default mode again, which destroys the mode
// that asked: a mode touches none of its members after CancelWorldInputMode.
//
// The world renderer draws the current mode's three draw sequences: its
// world renderables among the world's, its annotations among the overlays
// and its screen renderables in the interface pass.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/ModifierKeys.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class DrawItemProducer;

class CommandInputMode : public Object, public WorldInputMode, public InteractionRenderer {
public:
    static constexpr ModifierKeys QueueModifier = ModifierKeys::Shift;
    static constexpr ModifierKeys AssaultModifier = ModifierKeys::Ctrl;
    // The targeting modifier bit of a forced move, and the flyers' landing
    // order that a forced move onto landable ground becomes.
    static constexpr int32_t ForceMoveModifier = 4;
    static constexpr std::string_view LandCommand = "Land";
    // The command that leads the commands of one click: the owner's
    // participant entity learns which entities were ordered together.
    static constexpr std::string_view GroupCommandName = "CreateGroup";

    // The commands for a pointer input on the cell; none by default.
    virtual Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                           const PointerInput& input);
    // The cursor for the pointer over the cell; none (the default cursor) by
    // default.
    virtual std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                const PointerInput& input);
    // Once per frame of the user interface while the mode is current; a
    // mode that ends itself here touches none of its members afterwards.
    void Tick(SimulationWorld& world) override { (void)world; }
    // The mode's own contributions to the drawn world, the screen and the
    // annotations; nothing by default.
    virtual std::shared_ptr<DrawItemProducer> WorldRenderables(SimulationWorld& world) const;
    virtual std::shared_ptr<DrawItemProducer> ScreenRenderables(SimulationWorld& world) const;
    virtual std::shared_ptr<DrawItemProducer> Annotations(SimulationWorld& world) const;
    // A key event while the mode is current; answers whether the mode used
    // it (none does by default).
    bool HandleKey(SimulationWorld& world, const KeyboardInput& input) override {
        (void)world;
        (void)input;
        return false;
    }
    // A click on the map gives an order rather than changing the selection.
    virtual bool ClicksGiveOrders() const { return false; }
    // A drag over the map selects the entities under it.
    virtual bool DragSelects() const { return true; }

    void Deactivate(SimulationWorld& world) override;

    RenderableList WorldInteraction(WorldRenderer& renderer, SimulationWorld& world) override;
    RenderableList OverlayInteraction(WorldRenderer& renderer, SimulationWorld& world) override;
    RenderableList ScreenInteraction(WorldRenderer& renderer, SimulationWorld& world) override;

    // The input's button as the number the modes compare.
    static int32_t ButtonOf(const PointerInput& input) noexcept { return static_cast<int32_t>(input.Buttons); }
    static bool Queues(const PointerInput& input) noexcept { return HasModifier(input.Modifiers, QueueModifier); }
    // The events a special-purpose mode answers: a primary press or a
    // secondary release. The world's pointer handling hands such a mode
    // every event; the others (moves with a button held, the primary
    // release, scrolls) give nothing and end nothing.
    static bool IsModeClick(const PointerInput& input) noexcept {
        return (input.Buttons == PointerButtons::Left && input.Kind == PointerEventKind::Down) ||
               (input.Buttons == PointerButtons::Right && input.Kind == PointerEventKind::Up);
    }
    static bool Assaults(const PointerInput& input) noexcept { return HasModifier(input.Modifiers, AssaultModifier); }
    // A command that ends a forced-move mode: any but the grouping command,
    // a move or a landing (so a mode that forces moves stays while its
    // clicks only move). An absent command is none.
    static bool IsLeavingCommand(const CommandRecord* command) noexcept;
    // Whether the mode is left after a click issued these commands: never
    // without the leave flag; always when the mode's forced modifier is not
    // the force-move bit (4); otherwise when one of them is a leaving command.
    static bool ShouldLeaveAfterIssue(int32_t forcedModifier, bool leaveAfterIssue,
                                      std::span<const CommandRecord> issued) noexcept;
    // The entities under the pointer that the special-purpose modes may
    // pick, in the order the screen index finds them, each once: alive,
    // allied to the local participant as the local participant sees them,
    // selectable, and not hidden from the viewer by the fog. None without a
    // local participant. NullReferenceError while no presenter shows the
    // world.
    static std::vector<SimEntity*> SelectableUnderPointer(const SimulationWorld& world, const PointerInput& input);
    // Back to the world's default mode; nothing for a world without one.
    // Only outside the synchronised simulation.
    static void CancelWorldInputMode(SimulationWorld& world);

    // True once an entity the mode holds (HoldEntity) is disposed,
    // destroyed or freed: the world then leaves the mode.
    bool LostItsEntity() const override;
    // Whether the entity is still in the world's keeping: not freed, not
    // disposed, not destroyed.
    static bool StillHeld(const std::weak_ptr<SimEntity>& entity) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The mode acts for the entity (or for a component of it) and ends when
    // it goes. The mode keeps a weak handle, as the world's handles do: a
    // component pointer of the entity is used only while StillHeld.
    void HoldEntity(const SimEntity& entity);

private:
    std::vector<std::weak_ptr<SimEntity>> held_;
};

} // namespace Veltor::Common
