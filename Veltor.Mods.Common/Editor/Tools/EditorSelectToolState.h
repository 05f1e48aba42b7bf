#pragma once

// What the selection tool's outline reads of the tool: its view's outline
// style, the map, the region being dragged out (null unless the pointer
// drags) and the current selection's region (null without one).

#include <memory>

namespace Veltor {
class CellRegion;
class GridMap;
} // namespace Veltor

namespace Veltor::Common {

struct EditorOutlineStyle;

class EditorSelectToolState {
public:
    virtual ~EditorSelectToolState() = default;
    virtual const EditorOutlineStyle& OutlineStyle() const = 0;
    virtual const GridMap& Map() const = 0;
    virtual std::shared_ptr<const Veltor::CellRegion> DraggedRegion() const = 0;
    virtual std::shared_ptr<const Veltor::CellRegion> SelectionRegion() const = 0;
};

} // namespace Veltor::Common
