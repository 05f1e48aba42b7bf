/*
 * Paints a square of every saturation and value for one hue and lets the mouse pick from it. Value
 * grows from left to right and saturation from bottom to top. SetRanges paints the pixels and cuts
 * out the allowed part, which DrawPassA stretches over the widget with a marker at the current
 * colour. SetColour and the mouse change the colour and raise Changed, but neither repaints the
 * square: a new hue shows only after SetRanges has been called for it.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"

#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include <algorithm>
#include <any>
#include <optional>

namespace Veltor::Common {

namespace {

// An empty name, given when the metric is absent, makes HandleMouse skip the press sound.
std::string ColourFieldPressSound() {
    std::string name;
    return UiValueTable::TryGet(ScrollAreaControl::PressSoundMetric, name) ? name : std::string();
}

// Held to [low, high] without asking low <= high (then high wins); a NaN
// stays NaN.
float HoldColourFieldRange(float v, float low, float high) { return std::min(std::max(v, low), high); }

} // namespace

ColourFieldControl::ColourFieldControl() : PressSoundName(ColourFieldPressSound()) {}

// The copy takes over the Changed listeners but not the sheet or the drag state. If the source had
// a sheet, the copy paints one of its own, because Removed disposes the sheet and would otherwise
// take it from the other control too.
ColourFieldControl::ColourFieldControl(const ColourFieldControl& source)
    : WidgetNode(source), SoundContext(source.SoundContext), PressSoundName(source.PressSoundName),
      Changed(source.Changed), Hue(source.Hue), Saturation(source.Saturation), Value(source.Value),
      SaturationMin(source.SaturationMin), SaturationMax(source.SaturationMax), ValueMin(source.ValueMin),
      ValueMax(source.ValueMax) {
    if (source.sheet_ != nullptr) SetRanges(false, 0, SaturationMin, SaturationMax, ValueMin, ValueMax);
}

ColourFieldControl::~ColourFieldControl() = default;

// The pointer form of any_cast gives null for an argument of another type, which leaves
// SoundContext as it was.
void ColourFieldControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    if (const std::any* context = args.Find(std::string(ScrollAreaControl::SoundContextArgument)))
        if (const auto* tables = std::any_cast<const SoundSetTables*>(context)) SoundContext = *tables;
    SetRanges(false, 0, SaturationMin, SaturationMax, ValueMin, ValueMax);
}

ArgbColor ColourFieldControl::GetColour() const { return ArgbColor::FromHsv(Hue, Saturation, Value); }

// Hue is taken as is, while saturation and value are held to the limits. The comparison uses the
// colour before holding: with SaturationMax 0.5, a colour of saturation 1 is kept as 0.5, and
// setting it again raises Changed again.
void ColourFieldControl::SetColour(ArgbColor colour) {
    const AhsvFloats ahsv = colour.ToAhsv();
    if (ahsv.H == Hue && ahsv.S == Saturation && ahsv.V == Value) return;
    Hue = ahsv.H;
    Saturation = HoldColourFieldRange(ahsv.S, SaturationMin, SaturationMax);
    Value = HoldColourFieldRange(ahsv.V, ValueMin, ValueMax);
    Changed.Raise();
}

// Paints for the given hue when useHue is set, else for the field's own, but never stores the
// given hue in Hue. It neither raises Changed nor moves the current saturation and value into the
// new limits.
void ColourFieldControl::SetRanges(bool useHue, float hue, float saturationMin, float saturationMax, float valueMin,
                                   float valueMax) {
    SaturationMin = saturationMin;
    SaturationMax = saturationMax;
    ValueMin = valueMin;
    ValueMax = valueMax;
    const float h = useHue ? hue : Hue;
    if (sheet_ == nullptr) {
        sheet_ = std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(FieldSize, FieldSize));
        sheet_->GetData();
    }
    const std::span<uint8_t> pixels = sheet_->Data();
    for (int32_t i = 0; i < FieldSize; ++i) {
        for (int32_t j = 0; j < FieldSize; ++j) {
            // Column i gives the value and row j the saturation, downwards from full. Pixel i =
            // 51, j = 0 has value 0.2 and saturation 1; row 255 has saturation 0.
            const float saturation = 1.0f - static_cast<float>(j) / 255.0f;
            const uint32_t argb = ArgbColor::FromHsv(h, saturation, static_cast<float>(i) / 255.0f).Argb;
            GraphicsUtil::StoreArgb(pixels, int64_t{j} * FieldSize + i, argb);
        }
    }
    // The top edge comes from saturationMax because row 0 is full saturation. Limits of 0 to 1 on
    // both axes give a rectangle at 0, 0 that is 255 wide and 256 high. The extra row keeps one
    // line of pixels when both saturation limits are equal.
    const IntRect area(SaturatingCast<int32_t>(valueMin * 255.0f),
                       SaturatingCast<int32_t>((1.0f - saturationMax) * 255.0f),
                       SaturatingCast<int32_t>((valueMax - valueMin) * 255.0f),
                       SaturatingCast<int32_t>((saturationMax - saturationMin) * 255.0f) + 1);
    area_ = std::make_shared<const SpriteFrame>(SpriteFrame::CreateDefaultOffset(
        sheet_, {area.X, area.Y}, {area.Width, area.Height}, SpriteFrame::FullColourChannel, 1.0f));
    // Must follow the pixel writes, which go straight into the sheet's data, so that the sheet
    // learns of them.
    sheet_->MarkDirty();
}

// The frame refers to the sheet, so both go together; DrawPassA then finds no frame and draws
// nothing.
void ColourFieldControl::Removed() {
    if (sheet_ != nullptr) sheet_->Dispose();
    sheet_.reset();
    area_.reset();
    WidgetNode::Removed();
}

void ColourFieldControl::DrawPassA() {
    if (area_ == nullptr) return;
    const UiRect r = RenderBounds();
    DrawSpriteScaled(*area_, static_cast<float>(r.X), static_cast<float>(r.Y), Int2Pair(r.Width, r.Height));
    const std::shared_ptr<const SpriteFrame> marker = StaticGraphicsCache::GetImage(MarkerCollection, MarkerImage);
    const float w = static_cast<float>(r.Width), h = static_cast<float>(r.Height);
    // An empty range gives NaN, which the conversion turns into 0.
    const float ox = HoldColourFieldRange((Value - ValueMin) * w / (ValueMax - ValueMin), 0.0f, w);
    // Saturation is measured from the top: with limits 0 to 1, a saturation of 0.75 in a widget
    // 200 high puts the marker at 50. PickAt does the reverse and must stay in step with this.
    const float oy =
        HoldColourFieldRange((1.0f - (Saturation - SaturationMin) / (SaturationMax - SaturationMin)) * h, 0.0f, h);
    const int32_t mw = SaturatingCast<int32_t>(marker->Size().X);
    const int32_t mh = SaturatingCast<int32_t>(marker->Size().Y);
    const int32_t x = r.X + SaturatingCast<int32_t>(ox) - mw / 2;
    const int32_t y = r.Y + SaturatingCast<int32_t>(oy) - mh / 2;
    // The current colour is filled in one pixel inside the marker's edges, before the marker
    // sprite, which is drawn over it.
    FillRectangle(IntRect(x + 1, y + 1, mw - 2, mh - 2), GetColour());
    DrawSpriteAt(*marker, static_cast<float>(x), static_cast<float>(y));
}

// Takes a point relative to the widget's origin. With value limits 0.2 to 1 and a width of 200, X
// = 50 gives 0.2 + 0.8 * 0.25 = 0.4. Points outside the widget are held to the nearest limit, so a
// drag past the edge stays there. Hue is untouched, and raising Changed is left to the caller.
void ColourFieldControl::PickAt(Int2Pair point) {
    const UiRect r = RenderBounds();
    const float fx = r.Width > 0 ? static_cast<float>(point.X) / static_cast<float>(r.Width) : 0.0f;
    const float fy = r.Height > 0 ? static_cast<float>(point.Y) / static_cast<float>(r.Height) : 0.0f;
    Value = HoldColourFieldRange(ValueMin + (ValueMax - ValueMin) * fx, ValueMin, ValueMax);
    Saturation = HoldColourFieldRange(SaturationMin + (1.0f - fy) * (SaturationMax - SaturationMin), SaturationMin,
                                      SaturationMax);
}

// Only input whose button state is exactly Left counts. A press must first win the mouse focus,
// and movement and release matter only while it is held. Unlike SetColour, a press or drag step
// raises Changed even when the colour stays the same.
bool ColourFieldControl::HandleMouse(const PointerInput& input) {
    if (input.Buttons != PointerButtons::Left) return false;
    if (input.Kind == PointerEventKind::Down && !TakeMouseFocus(input)) return false;
    if (!HasMouseFocus()) return false;
    const Int2Pair origin = RenderOrigin();
    const Int2Pair point{input.Position.X - origin.X, input.Position.Y - origin.Y};
    switch (input.Kind) {
    case PointerEventKind::Down:
        dragging_ = true;
        PickAt(point);
        Changed.Raise();
        if (SoundPlayer* player = SoundPlayer::Current();
            player != nullptr && SoundContext != nullptr && !PressSoundName.empty())
            player->PlayNotification(SoundContext, nullptr, ScrollAreaControl::UiSoundCategory, PressSoundName,
                                     std::nullopt);
        break;
    case PointerEventKind::Move:
        if (dragging_) {
            PickAt(point);
            Changed.Raise();
        }
        break;
    case PointerEventKind::Up:
        dragging_ = false;
        YieldMouseFocus(input);
        break;
    default: break;
    }
    return true;
}

// Ends the drag even when the focus is already gone, so later movement cannot go on picking. The
// base is called only while the focus is held, and the answer is true either way.
bool ColourFieldControl::YieldMouseFocus(const PointerInput& input) {
    dragging_ = false;
    if (HasMouseFocus()) WidgetNode::YieldMouseFocus(input);
    return true;
}

// Hue, Saturation and Value are not registered, so the current colour is set through code such as
// SetColour.
const TypeInfo& ColourFieldControl::StaticType() {
    using T = ColourFieldControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ColourFieldControl")
                                      .Base<WidgetNode>()
                                      .Field("PressSoundName", &T::PressSoundName)
                                      .Field("SaturationMin", &T::SaturationMin)
                                      .Field("SaturationMax", &T::SaturationMax)
                                      .Field("ValueMin", &T::ValueMin)
                                      .Field("ValueMax", &T::ValueMax)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
