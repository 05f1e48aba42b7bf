#pragma once

// A check box: a clickable control drawn as a square box as high as the
// control at its left edge, a mark inside it and the label to its right.
// It keeps no checked state: CheckedSource answers it, and screens wire
// Activated to flip whatever option the box shows. The mark's images are
// those of a kind (MarkKindSource) for the checked or the unchecked state,
// so an unchecked box still draws its unchecked mark.

#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Common {

class ToggleBoxControl : public ClickableControl {
public:
    // The label colours a box reads in place of the buttons' ones.
    static constexpr std::string_view TextColourMetric = "CheckboxTextColour";
    static constexpr std::string_view InactiveColourMetric = "CheckboxInactiveColour";
    static constexpr std::string_view DefaultBoxPanelName = "checkbox";
    static constexpr std::string_view DefaultMarkKind = "tick";
    // The mark's image collection is the prefix and the kind.
    static constexpr std::string_view MarkCollectionPrefix = "checkmark-";
    static constexpr std::string_view CheckedImage = "checked";
    static constexpr std::string_view UncheckedImage = "unchecked";

    using MarkKindCallback = std::function<std::string()>;

    ToggleBoxControl();
    // The mark cache starts anew.
    ToggleBoxControl(const ToggleBoxControl& source);
    ~ToggleBoxControl() override;

    std::string BoxPanelName{DefaultBoxPanelName};
    std::string MarkKind{DefaultMarkKind};
    // By default the box's MarkKind.
    MarkKindCallback MarkKindSource;
    CheckCallback CheckedSource;

    // NullReferenceError for a mark the collection lacks in that state and
    // plainly; the font table's KeyNotFoundError for an unknown font.
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The images of one mark kind in one checked state.
    using MarkKey = std::pair<std::string, bool>;
    struct Anchor;

private:
    std::shared_ptr<Anchor> anchor_;
    LastResultCache<MarkKey, std::shared_ptr<StateSpriteCache>> marks_;
};

} // namespace Veltor::Common
