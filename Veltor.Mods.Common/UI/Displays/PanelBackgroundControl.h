#pragma once

// A nine-part panel over the control's bounds. A pass-through panel never
// takes the pointer, so that the controls under it do.
//
//     PanelBackground@frame:
//         PanelName: dialog
//         PassThrough: true

#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class PanelBackgroundControl final : public WidgetNode {
public:
    PanelBackgroundControl() = default;
    PanelBackgroundControl(const PanelBackgroundControl& source) = default;

    std::string PanelName = "dialog";
    bool PassThrough = false;

    void DrawPassA() override;
    // False when passing through; otherwise the point lies in EventBounds
    // or in a visible child.
    bool HitTest(Int2Pair point) const override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
