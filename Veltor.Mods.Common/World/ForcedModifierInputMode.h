#pragma once

// The selection command mode with modifier keys held for the player (the
// command bar's force-attack and force-move buttons): the forced keys are
// added to every event the mode sees. A one-shot mode ends after it has
// given commands: with Ctrl forced only once a click gave a real command
// (not just the grouping command or a move), with any other key on every
// click; the selection button ends it at once without commands.

#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

namespace Veltor::Common {

class ForcedModifierInputMode final : public SelectionCommandInputMode {
public:
    ForcedModifierInputMode(ModifierKeys forcedModifiers, bool oneShot)
        : forcedModifiers_(forcedModifiers), oneShot_(oneShot) {}

    ModifierKeys ForcedModifiers() const noexcept { return forcedModifiers_; }
    bool OneShot() const noexcept { return oneShot_; }
    // A one-shot forced Ctrl: the drag control lets a primary release end it.
    bool ForceFlagWithCtrl() const noexcept { return oneShot_ && forcedModifiers_ == ModifierKeys::Ctrl; }

    // Walks the commands at once; a mode that ends here is gone when the
    // answer is walked, which needs nothing of it.
    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool InputOverridesSelection(SimulationWorld& world, Int2Pair pixel, const PointerInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PointerInput Forced(const PointerInput& input) const noexcept;

    ModifierKeys forcedModifiers_;
    bool oneShot_;
};

} // namespace Veltor::Common
