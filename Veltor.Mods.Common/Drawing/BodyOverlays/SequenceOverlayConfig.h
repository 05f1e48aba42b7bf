#pragma once

// The settings shared by the overlays of the entity's image that are shown
// only while they are made active: the sequence, where it sits in the
// entity's own frame and the palette it is drawn with. The first condition
// shows the overlay, the second freezes it.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class SequenceOverlayConfig : public TwoConditionComponentConfig {
public:
    std::string Sequence;
    // Empty: the sprite body chooses.
    std::string Palette;
    Int3Offset Offset{};
    bool PaletteIsPlayerPalette = false;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit SequenceOverlayConfig(std::string_view defaultSequence) : Sequence(defaultSequence) {}
};

} // namespace Veltor::Common
