#pragma once

// The world entity's ColourPickerConfig, where the rest of the program finds
// it; it keeps no state of its own.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class ColourPicker final : public Object {
public:
    explicit ColourPicker(const ColourPickerConfig* config) : config_(config) {}
    const ColourPickerConfig& Config() const noexcept { return *config_; }

    // The world entity's colour rules, or null.
    static const ColourPickerConfig* Of(const SimulationWorld& world);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ColourPickerConfig* config_;
};

} // namespace Veltor::Common
