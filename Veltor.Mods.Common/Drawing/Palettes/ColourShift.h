#pragma once

// The runtime side of a ColourShiftConfig: registers the shift with a target.

#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftConfig.h"

namespace Veltor::Common {

class ColourShiftTarget;

class ColourShift {
public:
    explicit ColourShift(const ColourShiftConfig& config) : config_(&config) {}

    const ColourShiftConfig& Config() const noexcept { return *config_; }

    // The hue and saturation differences and the value ratio between Colour
    // and the reference colour, for the hues of the configured band.
    void ApplyTo(ColourShiftTarget& target) const;

private:
    const ColourShiftConfig* config_;
};

} // namespace Veltor::Common
