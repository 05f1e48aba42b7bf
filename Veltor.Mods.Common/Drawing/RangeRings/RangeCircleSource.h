#pragma once

// What a range-circle overlay reads of its component and entity: whether
// the component is enabled, whether the entity's owner passes the viewer's
// visibility test, the entity's centre and the range to show (none when the
// entity lacks what gives the range). RangeCircleStyle is the overlay's
// configured look.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

struct RangeCircleStyle {
    ArgbColor Colour{0x80FFFFFFu};
    float Width = 1.0f;
    ArgbColor ContrastColour{0x60000000u};
    float ContrastWidth = 3.0f;
};

class RangeCircleSource {
public:
    virtual ~RangeCircleSource() = default;
    virtual bool Enabled() const = 0;
    virtual bool OwnerVisible() const = 0;
    virtual Int3Position Centre() const = 0;
    virtual std::optional<int32_t> Range() const = 0;

protected:
    RangeCircleSource() = default;
    RangeCircleSource(const RangeCircleSource&) = default;
    RangeCircleSource& operator=(const RangeCircleSource&) = default;
};

} // namespace Veltor::Common
