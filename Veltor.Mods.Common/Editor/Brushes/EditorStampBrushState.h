#pragma once

// What the stamp brush's outline reads of the brush: its view's outline
// style, the map, the region of the clipboard contents it places, and the
// cell under the pointer (none while the pointer is off the map).

#include "Veltor.Game/Primitives/PackedCell.h"

#include <memory>
#include <optional>

namespace Veltor {
class CellRegion;
class GridMap;
} // namespace Veltor

namespace Veltor::Common {

struct EditorOutlineStyle;

class EditorStampBrushState {
public:
    virtual ~EditorStampBrushState() = default;
    virtual const EditorOutlineStyle& OutlineStyle() const = 0;
    virtual const GridMap& Map() const = 0;
    virtual std::shared_ptr<const Veltor::CellRegion> ClipboardRegion() const = 0;
    virtual std::optional<PackedCell> TargetCell() const = 0;
};

} // namespace Veltor::Common
