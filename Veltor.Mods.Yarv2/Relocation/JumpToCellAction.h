#pragma once

// The jump of a PendingCellMove: in its first tick it puts the entity on the
// cell (any free slot of it), bumps the entity's generation so that targets
// taken on it before the jump read as none, and leaves the configured sprite
// effects (at the end of the frame) and sounds at the origin and at the
// destination.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <string>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Yarv2 {

class PendingCellMoveConfig;

class JumpToCellAction final : public EntityAction {
public:
    // The configuration must outlive the action (the rule set keeps it).
    JumpToCellAction(PackedCell cell, const PendingCellMoveConfig& config) : config_(&config), cell_(cell) {}

    PackedCell Cell() const noexcept { return cell_; }
    const PendingCellMoveConfig& Config() const noexcept { return *config_; }

    // A one-shot sprite effect at the position, added at the end of the
    // frame; nothing when the world shows no sprite sequences.
    static void AddEffectAtFrameEnd(SimulationWorld& world, Int3Position at, std::string image, std::string sequence,
                                    std::string palette);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    const PendingCellMoveConfig* config_;
    PackedCell cell_;
};

} // namespace Veltor::Yarv2
