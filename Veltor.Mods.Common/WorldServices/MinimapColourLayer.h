#pragma once

// A participant component that paints the radar's terrain in colours of
// its own while it is active: a row-major table of colour pairs (the low
// half the first colour, the high half the second), ColourLayerWidth()
// entries to a row, indexed by map coordinates. It says which cell changed.

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <span>

namespace Veltor::Common {

class MinimapColourLayer {
public:
    virtual ~MinimapColourLayer() = default;
    virtual bool ColourLayerActive() const = 0;
    virtual int32_t ColourLayerWidth() const = 0;
    virtual std::span<const uint64_t> ColourTable() const = 0;
    virtual Event<MapCoord>& ColourLayerChanged() = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MinimapColourLayer>("MinimapColourLayer");
        return info;
    }

protected:
    MinimapColourLayer() = default;
    MinimapColourLayer(const MinimapColourLayer&) = default;
    MinimapColourLayer& operator=(const MinimapColourLayer&) = default;
};

} // namespace Veltor::Common
