#pragma once

// What the exit overlay's listing reads of its component: the world's debug
// text overlay settings (looked up when the component was built; null when
// the world has none), its three switches, the entity's exits in
// descriptor order, and the caches the listing rewrites on every run.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <span>
#include <vector>

namespace Veltor::Common {

class DebugTextOverlaySettings;
class ExitPointConfig;

struct ExitOverlayCaches {
    std::vector<PackedCell> ExitCells;
    std::vector<Int3Position> SpawnPositions;
    std::vector<PackedCell> RingCells;
};

class ExitOverlaySource {
public:
    virtual ~ExitOverlaySource() = default;
    virtual const DebugTextOverlaySettings* OverlaySettings() const = 0;
    virtual bool ShowsRingLabels() const = 0;
    virtual bool ShowsExitCellLabels() const = 0;
    virtual bool ShowsSpawnLines() const = 0;
    virtual std::span<const ExitPointConfig* const> Exits() const = 0;
    virtual ExitOverlayCaches& Caches() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ExitOverlaySource>("ExitOverlaySource");
        return info;
    }
};

} // namespace Veltor::Common
