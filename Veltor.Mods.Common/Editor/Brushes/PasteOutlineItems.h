#pragma once

// The stamp brush's preview of a paste: while the pointer is over the map,
// the clipboard region outlined at the target cell twice, first in the
// shadow colour shifted by the shadow offset, then in the paste colour. The
// brush is read as each item is built.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

namespace Veltor::Common {

class EditorStampBrushState;

class PasteOutlineItems final : public DrawItemProducer {
public:
    // The brush must outlive the walk.
    explicit PasteOutlineItems(const EditorStampBrushState& brush) noexcept : brush_(&brush) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override { return std::make_shared<PasteOutlineItems>(*brush_); }
    RenderablePtr Produce(int32_t step) override;

private:
    const EditorStampBrushState* brush_;
};

} // namespace Veltor::Common
