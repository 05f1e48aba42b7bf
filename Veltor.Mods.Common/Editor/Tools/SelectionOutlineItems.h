#pragma once

// The selection tool's outline: the region being dragged out, else the
// current selection, outlined twice, first in the shadow colour shifted by
// the shadow offset, then in the selection colour. Nothing when there is
// neither. The region is read anew for each item; should it vanish between
// them, the second item has none and draws nothing.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

namespace Veltor::Common {

class EditorSelectToolState;

class SelectionOutlineItems final : public DrawItemProducer {
public:
    // The tool must outlive the walk.
    explicit SelectionOutlineItems(const EditorSelectToolState& tool) noexcept : tool_(&tool) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override { return std::make_shared<SelectionOutlineItems>(*tool_); }
    RenderablePtr Produce(int32_t step) override;

private:
    const EditorSelectToolState* tool_;
};

} // namespace Veltor::Common
