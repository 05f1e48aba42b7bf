#pragma once

// The one-pixel outline of the control's bounds in a colour, with press and
// release callbacks and a press sound. A left press takes the pointer (and
// still answers false, so the controls under the box see it too); the
// release of that press goes to PressEnded.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>
#include <string>

namespace Veltor {
struct SoundSetTables;
}

namespace Veltor::Common {

class OutlineBoxControl final : public WidgetNode {
public:
    using PointerCallback = std::function<void(const PointerInput&)>;

    OutlineBoxControl();
    // The colour, its source, the press sound and the sound context; the
    // two press callbacks do nothing again.
    OutlineBoxControl(const OutlineBoxControl& source);

    ArgbColor Colour{0u};
    // Empty: Colour.
    std::function<ArgbColor()> ColourSource;
    PointerCallback PressStarted;
    PointerCallback PressEnded;
    std::string PressSoundName;
    // The sound context of the press sound (from the window's arguments
    // when initialised); null plays nothing.
    const SoundSetTables* SoundContext = nullptr;

    void Initialize(WidgetArgs& args) override;
    void DrawPassA() override;
    bool HandleMouse(const PointerInput& input) override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
