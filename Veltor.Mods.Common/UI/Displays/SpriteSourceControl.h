#pragma once

// Draws, each frame, whatever sprite its callback answers, at its top-left
// corner; nothing when the callback answers none. Screens set the callback.

#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class SpriteSourceControl : public WidgetNode {
public:
    using SpriteCallback = std::function<std::shared_ptr<const SpriteFrame>()>;

    SpriteSourceControl();
    // Keeps the callback.
    SpriteSourceControl(const SpriteSourceControl& source);

    // By default answers none.
    SpriteCallback SpriteSource;

    // NullReferenceError when the callback was cleared.
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
