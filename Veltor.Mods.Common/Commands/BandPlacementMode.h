#pragma once

// The input mode of a band of cells: installed when the player picked the
// start cell of a band, it holds the entities that take part (every
// selected entity that picked a start while it was current), the start
// cell, whether the orders are queued, the pointer and the overlay names
// to draw with, and makes each entity's band command for an end cell. How
// it draws and which input ends it are the interface's side.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Object.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class BandPlacementMode final : public Object, public WorldInputMode {
public:
    BandPlacementMode(SimEntity& subject, PackedCell startCell, bool queued, std::string cursor,
                      std::array<std::string, 3> overlayImages);

    // Each entity once, in the order they joined.
    void AddSubject(SimEntity& subject);
    const std::vector<std::weak_ptr<SimEntity>>& Subjects() const noexcept { return subjects_; }
    PackedCell StartCell() const noexcept { return startCell_; }
    bool Queued() const noexcept { return queued_; }
    const std::string& Cursor() const noexcept { return cursor_; }
    const std::array<std::string, 3>& OverlayImages() const noexcept { return overlayImages_; }

    // The band command of every subject still in the world, aimed at the
    // end cell, with the start cell in its data.
    std::vector<CommandRecord> BandCommands(const GridMap& map, PackedCell endCell) const;

    void Deactivate(SimulationWorld&) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::weak_ptr<SimEntity>> subjects_;
    PackedCell startCell_;
    bool queued_;
    std::string cursor_;
    std::array<std::string, 3> overlayImages_;
};

} // namespace Veltor::Common
