#pragma once

// The user-interface element on which the direction-aiming mode shows the
// arrow the player is dragging towards: a sprite, the palette to draw it
// with and the screen point it sits at (where the press went down). The
// mode finds it under the root by MarkerId; an interface without one
// simply shows no arrow.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class DirectionMarkerWidget : public WidgetNode {
public:
    static constexpr std::string_view MarkerId = "DIRECTION_MARKER";

    DirectionMarkerWidget() = default;

    // The sprite may be null (the image lacks the arrow): nothing is drawn.
    void Show(const SpriteFrame* sprite, std::string palette, Int2Pair at);
    void Clear();

    const SpriteFrame* Sprite() const noexcept { return sprite_; }
    const std::string& Palette() const noexcept { return palette_; }
    Int2Pair At() const noexcept { return at_; }
    // Something was shown and not cleared since.
    bool Showing() const noexcept { return showing_; }

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SpriteFrame* sprite_ = nullptr;
    std::string palette_;
    Int2Pair at_;
    bool showing_ = false;
};

} // namespace Veltor::Common
