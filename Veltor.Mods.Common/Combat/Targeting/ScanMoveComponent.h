#pragma once

// Takes the two scan-move commands: the entity moves to the nearest cell
// its mover can reach near the command's cell and attacks what it meets on
// the way (a scan-and-attack action around the move); the second command
// sets the scan action's flag. A cell the owner has not explored is refused
// when the rules say so.
//
// Commands come from peers: any name and any target is either obeyed or
// ignored.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveSubject.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class EntityAction;
}

namespace Veltor::Common {

class EntityMover;

class ScanMoveComponent final : public Object, public CreatedListener, public CommandReceiver, public ScanMoveSubject {
public:
    // The names the attack-move input mode issues.
    static constexpr std::string_view ScanMoveCommandName = CommandNames::MoveAndEngage;
    static constexpr std::string_view SecondScanMoveCommandName = CommandNames::MoveAndStorm;
    // How near the destination the inner move ends.
    static constexpr int32_t MoveRangeCells = 8;

    explicit ScanMoveComponent(const ScanMoveComponentConfig& config);

    const ScanMoveComponentConfig& Config() const noexcept { return *config_; }
    // The entity's mover, found when the entity is created; null without one.
    EntityMover* Mover() const noexcept { return mover_; }

    std::optional<std::string> CommandNotificationName(SimEntity& entity, const CommandRecord& command) const;
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    // The cell the mover can move to for the cell; the cell itself without
    // a ground mover.
    PackedCell NearestMoveableCell(SimEntity& entity, PackedCell cell) const;
    // The inner move of the scan action: to within eight cells of the
    // destination; null without a mover.
    std::shared_ptr<EntityAction> MoveTo(SimEntity& entity, PackedCell destination) const;

    void Created(SimEntity& entity) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }

    // ScanMoveSubject
    bool IsSubjectEnabled() const override { return true; }
    bool AllowsUnexploredTarget() const override { return config_->AllowUnexploredTarget; }
    const std::string& CursorFor(bool modified, bool blocked) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ScanMoveComponentConfig* config_;
    EntityMover* mover_ = nullptr;
};

} // namespace Veltor::Common
