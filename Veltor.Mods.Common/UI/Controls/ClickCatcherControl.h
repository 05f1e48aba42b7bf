#pragma once

// The invisible widget behind an open drop-down panel, as large as the
// screen: a press anywhere outside the panel raises Clicked (the choice
// button closes its panel then), and every release and scroll is swallowed,
// so the widgets under it see nothing while the panel is open. Moves pass
// through, so hover still works. Escape raises EscapePressed (the panel
// closes as on a press outside) and goes no further.

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/CopyableEvent.h"

#include <memory>

namespace Veltor::Common {

class ClickCatcherControl : public WidgetNode {
public:
    ClickCatcherControl() = default;
    // The copy keeps the handlers.
    ClickCatcherControl(const ClickCatcherControl& source) = default;

    CopyableEvent<const PointerInput&> Clicked;
    CopyableEvent<const KeyboardInput&> EscapePressed;

    // WidgetNode.
    bool HandleMouse(const PointerInput& input) override;
    // Escape pressed: EscapePressed, and taken; every other key passes.
    bool HandleKey(const KeyboardInput& input) override;
    // The catcher has no tooltip of its own.
    std::optional<std::string> GetHint(Int2Pair point) const override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
