#pragma once

// One image of an image collection, at its own size at the control's
// top-left corner or stretched over the control, with an optional tooltip.
// By default the picture lets the pointer through, so that one laid over a
// button does not take the button's presses. The image is looked up by
// collection and image name, again only when one of the names changed;
// screens replace SpriteSource to show computed images.
//
//     Picture@icon:
//         ImageCollection: sidebar
//         ImageName: power
//         Stretch: true

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class PictureControl final : public WidgetNode {
public:
    using TextCallback = std::function<std::optional<std::string>()>;
    using SpriteCallback = std::function<std::shared_ptr<const SpriteFrame>()>;

    PictureControl();
    // Copies the settings, the name sources and the hint text source (which
    // keeps answering for the source picture); the sprite source and the
    // tooltip host lookup are the copy's own.
    PictureControl(const PictureControl& source);
    ~PictureControl() override;

    std::optional<std::string> TooltipLayoutId;
    // No tooltip without one.
    std::optional<std::string> TooltipHostWidgetId;
    std::string ImageCollection;
    std::string ImageName;
    bool ClickThrough = true;
    bool Stretch = false;

    // Default: ImageName and ImageCollection.
    TextCallback ImageNameSource;
    TextCallback ImageCollectionSource;
    // Default: the image of the two names, looked up when they change
    // (none for an image the collections lack).
    SpriteCallback SpriteSource;
    // Default: the localised text of HintKey (the empty text for none);
    // no tooltip when the callback is empty.
    TextCallback HintTextSource;

    // Whether the tooltip host has been looked up.
    bool HostLookedUp() const noexcept { return host_.LookedUp(); }
    // How often the default sprite source looked an image up.
    int32_t ImageLookups() const noexcept;

    void DrawPassA() override;
    // False when ClickThrough; otherwise whether the pointer is over it.
    bool HandleMouse(const PointerInput& input) override;
    // NullReferenceError when the host id names no tooltip host under the
    // root.
    void MouseEntered() override;
    void MouseExited() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Anchor;
    struct SpriteLookup;

    void BindDefaultSpriteSource();

    std::shared_ptr<Anchor> anchor_;
    std::shared_ptr<SpriteLookup> lookup_;
    TooltipHostLookup host_;
};

} // namespace Veltor::Common
