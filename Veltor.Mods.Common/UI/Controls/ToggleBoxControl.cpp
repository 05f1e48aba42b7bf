/*
 * Draws a check box from answers it asks for anew on each draw: the inherited label, colour and
 * emphasis sources, plus MarkKindSource and CheckedSource. The last two form a MarkKey, which
 * marks_ turns into a StateSpriteCache; that cache then yields the sprite for the current
 * disabled, held, hover and emphasis state. The default kind source reads the box through a shared
 * Anchor, so constructors and destructor must keep the anchor's pointer in step with the box's
 * life.
 */
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Starting value of CheckedSource, so a box nobody has wired draws as unchecked instead of failing
// in Require.
const ClickableControl::CheckCallback& BoxAnswersFalse() {
    static const ClickableControl::CheckCallback no = [] { return false; };
    return no;
}

using MarkCache = LastResultCache<ToggleBoxControl::MarkKey, std::shared_ptr<StateSpriteCache>>;

// The one transform of every box's mark cache.
const MarkCache::Function& MarkImages() {
    // The key ("tick", true) gives the collection "checkmark-tick" and the image "checked";
    // ("tick", false) gives "unchecked" from the same collection.
    static const MarkCache::Function transform = [](const ToggleBoxControl::MarkKey& key) {
        return std::make_shared<StateSpriteCache>(CreateStateSpriteCache(
            std::string(ToggleBoxControl::MarkCollectionPrefix) + key.first,
            std::string(key.second ? ToggleBoxControl::CheckedImage : ToggleBoxControl::UncheckedImage)));
    };
    return transform;
}

template <class T>
T BoxMetric(std::string_view key, T fallback) {
    // A key the table lacks leaves the fallback, which the constructor passes as the field's
    // present value, so the inherited colour stays.
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

} // namespace

// What the default mark kind source reads: the box while it lives, then the
// kind it had when it went.
struct ToggleBoxControl::Anchor {
    const ToggleBoxControl* Box = nullptr;
    std::string Kind;
};

ToggleBoxControl::ToggleBoxControl()
    : CheckedSource(BoxAnswersFalse()), anchor_(std::make_shared<Anchor>()), marks_(MarkImages()) {
    anchor_->Box = this;
    // Captures the shared anchor and not `this`, so a copy of this callback held elsewhere can
    // still be called after the box is destroyed.
    MarkKindSource = [anchor = anchor_] { return anchor->Box != nullptr ? anchor->Box->MarkKind : anchor->Kind; };
    // The label colour sources answer these fields.
    LabelColour = BoxMetric(TextColourMetric, LabelColour);
    InactiveLabelColour = BoxMetric(InactiveColourMetric, InactiveLabelColour);
}

// The copied MarkKindSource still holds the source box's anchor. A copy with the default callback
// therefore follows the source's MarkKind, and its last value once that box is gone. The new
// anchor serves this box's own address and never shares the source's.
ToggleBoxControl::ToggleBoxControl(const ToggleBoxControl& source)
    : ClickableControl(source), BoxPanelName(source.BoxPanelName), MarkKind(source.MarkKind),
      MarkKindSource(source.MarkKindSource), CheckedSource(source.CheckedSource), anchor_(std::make_shared<Anchor>()),
      marks_(MarkImages()) {
    anchor_->Box = this;
}

ToggleBoxControl::~ToggleBoxControl() {
    // Must be stored before Box is cleared: from then on the callback answers Kind. The destructor
    // body runs while MarkKind is still alive.
    anchor_->Kind = MarkKind;
    anchor_->Box = nullptr;
}

void ToggleBoxControl::DrawPassA() {
    const bool disabled = IsDisabledNow();
    const LabelFace& font = LabelFonts::Get(FontName);
    const ArgbColor colour = Require(LabelColourSource, "label colour source");
    const ArgbColor inactive = Require(InactiveLabelColourSource, "inactive label colour source");
    const std::optional<std::string> text = Require(LabelTextSource, "label text source");
    const UiRect bounds = RenderBounds();
    const int32_t h = Bounds.Height;
    const IntRect box(bounds.X, bounds.Y, h, h);
    const bool hover = IsHovered(false);
    const bool emphasised = Require(EmphasisCheck, "emphasis check");
    // The box shows the held flag alone, not the touch layout's pressed
    // state.
    DrawStatePanel(BoxPanelName, box, disabled, HeldDown, hover, emphasised);

    if (text) {
        // The text starts half a height right of the box: at X 100 and height 20 the box ends at
        // 120 and the text begins at 130. Vertically, a top offset of 2 and a text height of 12
        // leave 6, so it sits 3 down.
        const float x = static_cast<float>(bounds.X) + 1.5f * static_cast<float>(bounds.Height);
        const int32_t y = RenderOrigin().Y + (h - font.TopOffset() - font.Measure(*text).Y) / 2;
        const ArgbColor shown = disabled ? inactive : colour;
        if (OutlineText)
            font.DrawTextWithContrast(*text, shown, Require(OutlineDarkSource, "outline dark colour source"),
                                      Require(OutlineLightSource, "outline light colour source"), 2, x,
                                      static_cast<float>(y));
        else
            font.DrawPlain(*text, shown, x, static_cast<float>(y));
    }

    const std::string kind = Require(MarkKindSource, "mark kind source");
    const bool checked = Require(CheckedSource, "checked source");
    const std::shared_ptr<StateSpriteCache>& states = marks_.Get(MarkKey(kind, checked));
    const std::shared_ptr<const SpriteFrame>& mark =
        states->Get(WidgetStateKey::Create(disabled, HeldDown, hover, false, emphasised));
    // Both the checked and the unchecked state need an image. This throws after the panel and the
    // label have been drawn.
    if (mark == nullptr)
        throw NullReferenceError(fmt::format("The check box {} has no {} mark image in {}{}.", Label(),
                                             checked ? CheckedImage : UncheckedImage, MarkCollectionPrefix, kind));
    const Float3Vector size = mark->Size();
    // Centres the mark, since the box is as wide as it is high: with X 100, side 20 and a mark 12
    // wide, 120 - 16 = 104, four pixels in from either edge.
    const int32_t markX = box.X + box.Width - SaturatingCast<int32_t>((size.X + static_cast<float>(box.Height)) * 0.5f);
    const int32_t markY = box.Y + SaturatingCast<int32_t>((static_cast<float>(box.Height) - size.Y) * 0.5f);
    DrawSpriteAt(*mark, static_cast<float>(markX), static_cast<float>(markY));
}

const TypeInfo& ToggleBoxControl::StaticType() {
    using T = ToggleBoxControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ToggleBoxControl")
                                      .Base<ClickableControl>()
                                      .Field("BoxPanelName", &T::BoxPanelName)
                                      .Field("MarkKind", &T::MarkKind)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
