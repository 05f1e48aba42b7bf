#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// What the default sources read: the label while it lives, then the
// values it had when it went.
struct TextLabelControl::Anchor {
    const TextLabelControl* Label = nullptr;
    std::optional<std::string> Key;
    ArgbColor Text, Dark, Light;
};

namespace {

template <class T>
T LabelMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

using KeyTextCache = LastResultCache<std::optional<std::string>, std::string>;

// The one transform of every label's text cache.
const KeyTextCache::Function& KeyToText() {
    static const KeyTextCache::Function transform = [](const std::optional<std::string>& key) {
        return key && !key->empty() ? LocalizeText(*key) : std::string();
    };
    return transform;
}

template <class T>
const T& RequireLabelCallback(const T& callback, const TextLabelControl& label, std::string_view what) {
    if (!callback) throw NullReferenceError(fmt::format("The label {} has no {}.", label.Label(), what));
    return callback;
}

} // namespace

TextLabelControl::TextLabelControl()
    : FontName(LabelMetric<std::string>(FontMetric, "Regular")),
      TextColour(LabelMetric(TextColourMetric, ArgbColor::White)), OutlineText(LabelMetric(OutlineMetric, false)),
      ShadowText(LabelMetric(ShadowMetric, false)), OutlineDarkColour(LabelMetric(OutlineDarkMetric, ArgbColor::Black)),
      OutlineLightColour(LabelMetric(OutlineLightMetric, ArgbColor::White)),
      OutlineWidth(LabelMetric<int32_t>(OutlineWidthMetric, 1)), anchor_(std::make_shared<Anchor>()) {
    anchor_->Label = this;
    std::shared_ptr<Anchor> anchor = anchor_;
    TextSource = [anchor, cache = std::make_shared<KeyTextCache>(KeyToText())]() -> std::optional<std::string> {
        return cache->Get(anchor->Label != nullptr ? anchor->Label->TextKey : anchor->Key);
    };
    TextColourSource = [anchor] { return anchor->Label != nullptr ? anchor->Label->TextColour : anchor->Text; };
    OutlineDarkSource = [anchor] { return anchor->Label != nullptr ? anchor->Label->OutlineDarkColour : anchor->Dark; };
    OutlineLightSource = [anchor] {
        return anchor->Label != nullptr ? anchor->Label->OutlineLightColour : anchor->Light;
    };
}

// Every metric field is copied over its fresh reading, and the four
// sources are the source label's own (they answer from its anchor).
TextLabelControl::TextLabelControl(const TextLabelControl& source)
    : WidgetNode(source), TextKey(source.TextKey), HorizontalAlignment(source.HorizontalAlignment),
      VerticalAlignment(source.VerticalAlignment), FontName(source.FontName), TextColour(source.TextColour),
      OutlineText(source.OutlineText), ShadowText(source.ShadowText), OutlineDarkColour(source.OutlineDarkColour),
      OutlineLightColour(source.OutlineLightColour), OutlineWidth(source.OutlineWidth), WordWrap(source.WordWrap),
      TextSource(source.TextSource), TextColourSource(source.TextColourSource),
      OutlineDarkSource(source.OutlineDarkSource), OutlineLightSource(source.OutlineLightSource),
      anchor_(std::make_shared<Anchor>()) {
    anchor_->Label = this;
}

TextLabelControl::~TextLabelControl() {
    anchor_->Key = TextKey;
    anchor_->Text = TextColour;
    anchor_->Dark = OutlineDarkColour;
    anchor_->Light = OutlineLightColour;
    anchor_->Label = nullptr;
}

void TextLabelControl::SetColourSource(TextSourceLabel::ColourSource source) {
    if (source) TextColourSource = std::move(source);
}

void TextLabelControl::SetTextSource(TextSourceLabel::TextSource source) {
    TextSource = [source = std::move(source)]() -> std::optional<std::string> {
        if (!source) return std::nullopt;
        return source();
    };
}

std::optional<std::string> TextLabelControl::ShownText(const LabelFace& font) const {
    std::optional<std::string> text = RequireLabelCallback(TextSource, *this, "text source")();
    if (text && WordWrap) text = WrapTextToWidth(*text, Bounds.Width, font);
    return text;
}

void TextLabelControl::FitHeightToText() {
    const LabelFace& font = LabelFonts::Get(FontName);
    const std::optional<std::string> text = ShownText(font);
    if (text) Bounds.Height = std::max(Bounds.Height, font.Measure(*text).Y);
}

void TextLabelControl::DrawPassA() {
    const LabelFace& font = LabelFonts::Get(FontName);
    const std::optional<std::string> text = ShownText(font);
    if (!text) return;
    const Int2Pair size = font.Measure(*text);
    Int2Pair position = RenderOrigin();
    const int32_t top = font.TopOffset();
    switch (VerticalAlignment) {
    case 0: position.Y -= top; break;
    case 1: position.Y += (Bounds.Height - top - size.Y) / 2; break;
    case 2: position.Y += Bounds.Height - size.Y; break;
    default: break;
    }
    if (HorizontalAlignment == 1)
        position.X += (Bounds.Width - size.X) / 2;
    else if (HorizontalAlignment == 2)
        position.X += Bounds.Width - size.X;
    const ArgbColor colour = RequireLabelCallback(TextColourSource, *this, "text colour source")();
    DrawLabelText(*text, font, colour, position);
}

void TextLabelControl::DrawLabelText(std::string_view text, const LabelFace& font, ArgbColor colour,
                                     Int2Pair position) {
    const ArgbColor dark = RequireLabelCallback(OutlineDarkSource, *this, "outline dark colour source")();
    const ArgbColor light = RequireLabelCallback(OutlineLightSource, *this, "outline light colour source")();
    const float x = static_cast<float>(position.X), y = static_cast<float>(position.Y);
    if (OutlineText)
        font.DrawTextWithContrast(text, colour, dark, light, OutlineWidth, x, y);
    else if (ShadowText)
        font.DrawShadowed(text, colour, dark, light, 1, x, y);
    else
        font.DrawPlain(text, colour, x, y);
}

const TypeInfo& TextLabelControl::StaticType() {
    using T = TextLabelControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("TextLabelControl")
                                      .Base<WidgetNode>()
                                      .Interface<TextSourceLabel>()
                                      .Field("TextKey", &T::TextKey)
                                      .Field("HorizontalAlignment", &T::HorizontalAlignment)
                                      .Field("VerticalAlignment", &T::VerticalAlignment)
                                      .Field("FontName", &T::FontName)
                                      .Field("TextColour", &T::TextColour)
                                      .Field("OutlineText", &T::OutlineText)
                                      .Field("ShadowText", &T::ShadowText)
                                      .Field("OutlineDarkColour", &T::OutlineDarkColour)
                                      .Field("OutlineLightColour", &T::OutlineLightColour)
                                      .Field("OutlineWidth", &T::OutlineWidth)
                                      .Field("WordWrap", &T::WordWrap)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
