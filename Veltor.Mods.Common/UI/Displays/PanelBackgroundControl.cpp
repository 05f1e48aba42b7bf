/*
 * Draws the named panel over the render bounds and can take itself out of pointer hit testing.
 */
#include "Veltor.Mods.Common/UI/Displays/PanelBackgroundControl.h"

#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"

namespace Veltor::Common {

void PanelBackgroundControl::DrawPassA() { DrawPanel(PanelName, RenderBounds()); }

bool PanelBackgroundControl::HitTest(Int2Pair point) const {
    // Answered ahead of the base test, which also asks the children, so the visible children of a
    // pass-through panel are not hit through it either.
    if (PassThrough) return false;
    return WidgetNode::HitTest(point);
}

const TypeInfo& PanelBackgroundControl::StaticType() {
    using T = PanelBackgroundControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("PanelBackgroundControl")
                                      .Base<WidgetNode>()
                                      .Field("PanelName", &T::PanelName)
                                      .Field("PassThrough", &T::PassThrough)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
