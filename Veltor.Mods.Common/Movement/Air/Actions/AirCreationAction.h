#pragma once

// The first action of a new flyer. At its first run a flyer created over a
// landing pad is set down on the pad's landing point (the pad's exit
// nearest to it, with that exit's offset and facing), takes the pad's cell
// and reserves the pad, yielding it to a flyer that needs it. Without the
// creation flag it then waits out its creation delay; with the flag and no
// pad it starts at cruise height, or, where its rules keep it from
// starting there, is set down on its own cell when it may land there and
// else climbs to cruise height all the same. Once that is done a flyer
// that starts at cruise height flies on through its creation cells
// (unless the action is being cancelled), giving up the pad first when it
// was made without the flag. Its lines are those of its current child.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AirMover;

class AirCreationAction final : public EntityAction, public TargetLineSource {
public:
    AirCreationAction(AirMover& mover, std::optional<std::vector<PackedCell>> cells, int32_t creationDelay,
                      bool creationFlag)
        : mover_(mover), cells_(std::move(cells)), creationDelay_(creationDelay), creationFlag_(creationFlag) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The first unfinished child's targets and lines; none once all are done.
    std::vector<CommandTarget> Targets() const override;
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    // Sets the flyer down on the pad below it and reserves the pad; false
    // when there is none.
    bool TryUseHost(SimEntity& entity);
    // Stands the flyer at landing height in its cell and holds the cell.
    void SetDown(SimEntity& entity);

    AirMover& mover_;
    std::optional<std::vector<PackedCell>> cells_;
    int32_t creationDelay_;
    bool creationFlag_;
    bool ended_ = false;
};

} // namespace Veltor::Common
