#pragma once

// The exit cells of a host, in order (see ExitWaypointsConfig).

#include "Veltor.Mods.Common/Movement/Docking/ExitWaypointsConfig.h"

#include "Veltor.Game/Support/Types/Object.h"

#include <vector>

namespace Veltor::Common {

class ExitWaypoints final : public Object {
public:
    explicit ExitWaypoints(std::vector<PackedCell> cells) : cells_(std::move(cells)) {}
    const std::vector<PackedCell>& Cells() const noexcept { return cells_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<PackedCell> cells_;
};

} // namespace Veltor::Common
