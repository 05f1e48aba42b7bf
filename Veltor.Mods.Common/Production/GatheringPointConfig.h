#pragma once

// The gathering point of a structure: the path of cells that the entities
// it produces are sent along. It starts at PathOffsets from the
// structure's cell; the owner sets or extends it by command and clears it
// with the stop command. While the world is shown an indicator draws it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class GatheringPointConfig : public ComponentConfig {
public:
    std::string Image = "gathering";
    // Shown at the path's end, looping, and once after each change.
    std::string MarkerSequence = "marker";
    std::string RingSequence = "ring";
    // The cursor of the command's targeter.
    std::string Cursor = "gathering";
    std::string Palette = "player";
    std::vector<CellOffset> PathOffsets;
    // Given to the owner when a set command is issued; none for nothing.
    std::optional<std::string> SetSound;
    std::optional<std::string> SetNotice;
    // Links structures for the targeter's force modifier; none or empty
    // turns forcing off.
    std::optional<std::string> ForceKind;
    // The indicator's palette is Palette followed by the owner's name.
    bool PaletteIsPerOwner = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
