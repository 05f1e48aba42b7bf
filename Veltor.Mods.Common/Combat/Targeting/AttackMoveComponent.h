#pragma once

// Takes the attack-move commands: the entity moves to the command's cell
// and fights what it meets on the way (a scan-and-attack action around the
// move). Storming differs in the state flag the order holds. A cell the
// owner has not explored is refused unless the rules allow it.
//
// Commands come from peers: any name and any target is either obeyed or
// ignored.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveSubject.h"
#include "Veltor.Mods.Common/Movement/Air/ScanOrderFlags.h"

#include <memory>

namespace Veltor::Common {

class AttackMoveComponent final : public ConditionalComponent,
                                  public CommandReceiver,
                                  public ScanOrderFlags,
                                  public ScanMoveSubject {
public:
    explicit AttackMoveComponent(const AttackMoveConfig& config);

    const AttackMoveConfig& MoveConfig() const noexcept { return *config_; }

    // The entity's mover moving to the cell (null without a mover).
    std::shared_ptr<EntityAction> MoveTo(SimEntity& entity, PackedCell cell) const;
    // The scan-and-attack order to the cell.
    std::shared_ptr<EntityAction> AttackMoveTo(SimEntity& entity, PackedCell cell, bool storm) const;

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    const std::string& OrderFlag() const override { return config_->EngageFlag; }
    const std::string& AlternateOrderFlag() const override { return config_->StormFlag; }

    // ScanMoveSubject
    bool IsSubjectEnabled() const override { return !IsDisabled(); }
    bool AllowsUnexploredTarget() const override { return config_->MoveIntoUnexplored; }
    const std::string& CursorFor(bool modified, bool blocked) const override {
        return config_->CursorFor(modified, blocked);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AttackMoveConfig* config_;
};

} // namespace Veltor::Common
