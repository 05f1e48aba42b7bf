#pragma once

// One named interface image at the control's top-left corner, looked up at
// every draw through ImageSource (without one, in the interface collection
// ImageCollection); nothing for a name the source lacks.
//
//     NamedSprite@badge:
//         ImageName: star
//
// With FillBounds the image is stretched over the control's rectangle
// instead (an icon whose slot grows with the screen).

#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class NamedSpriteControl final : public WidgetNode {
public:
    using ImageLookup = std::function<std::shared_ptr<const SpriteFrame>(std::string_view name)>;

    NamedSpriteControl() = default;
    NamedSpriteControl(const NamedSpriteControl& source) = default;

    std::optional<std::string> ImageName;
    std::string ImageCollection = "chrome";
    bool FillBounds = false;
    // Empty: the image of ImageCollection.
    ImageLookup ImageSource;

    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
