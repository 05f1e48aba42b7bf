#pragma once

// A control that edits one float between Minimum and Maximum. In drag mode
// it is a horizontal track with a square thumb (as high as the control): a
// press anywhere jumps the value to the pointer and the thumb follows it
// until the release. In tap mode, for touch screens, it shows three zones,
// decrease, the value as text and increase; a tap released in the zone it
// was pressed in moves the value by TapStep, and a press that turns into a
// drag of the enclosing list changes nothing.
//
// ValueSource is polled before every draw, so a bound source drives the
// slider; every change of the stored value raises ValueChanged once.
//
// Degenerate shapes stay defined: equal bounds map every position to
// Minimum and put the thumb at H / 2, a control as wide as it is high maps
// every position to Minimum, and a NaN value counts as Minimum.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Game/Support/CopyableEvent.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollDragForwarder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class SliderControl : public DisablableWidgetNode {
public:
    // The interface values read at construction.
    static constexpr std::string_view TapFontMetric = "SliderTapFont";
    static constexpr std::string_view TapTextColourMetric = "SliderTapTextColour";
    static constexpr std::string_view TapDisabledColourMetric = "SliderTapDisabledColour";
    // The state panel of the three tap zones, and their outer labels.
    static constexpr std::string_view TapPanelName = "button";
    static constexpr std::string_view DecreaseText = "-";
    static constexpr std::string_view IncreaseText = "+";
    // The tick mark drawn under the track.
    static constexpr std::string_view TickCollection = "slider";
    static constexpr std::string_view TickImage = "tick";

    using ValueCallback = std::function<float()>;

    SliderControl();
    // Keeps the ValueChanged handlers, the bounds, value, tick count, track
    // height and tap settings. A screen's value source is shared; the
    // default one answers the copy's own value. The panel names start again
    // from their defaults.
    SliderControl(const SliderControl& source);
    ~SliderControl() override;

    // Raised with the new value.
    CopyableEvent<float> ValueChanged;
    std::string ThumbPanelName = "slider-thumb";
    std::string TrackPanelName = "slider-track";
    ValueCallback ValueSource;
    // None: the font of TapFontMetric.
    std::optional<std::string> TapFontName;
    int32_t TickCount = 0;
    int32_t TrackHeight = 5;
    float Minimum = 0.0f;
    float Maximum = 1.0f;
    float Value = 0.0f;
    bool TapMode = false;
    float TapStep = 0.1f;
    bool Dragging = false;

    // Stores v held between the bounds (NaN: Minimum); a change raises
    // ValueChanged.
    void SetValue(float v);
    // The X of the thumb's centre for a value, relative to the left edge.
    virtual int32_t PositionOf(float v) const;
    // The value at an X relative to the left edge.
    virtual float ValueAt(int32_t x) const;
    IntRect ThumbRect() const;
    // The tap zone (0 decrease, 1 value, 2 increase) of a screen X.
    int32_t TapZoneAt(int32_t x) const;
    bool TapPressed() const noexcept { return tapPressed_; }
    int32_t TapZone() const noexcept { return tapZone_; }

    // WidgetNode.
    bool HandleMouse(const PointerInput& input) override;
    // Ends a drag or a tap and gives the pointer up; true.
    bool YieldMouseFocus(const PointerInput& input) override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct Anchor;

protected:
    // The value the slider shows now: the source's answer.
    float PolledValue() const;
    // The drag-mode track rectangle on the screen.
    IntRect TrackRect() const;
    // Whether the pointer rests on the slider inside the rectangle.
    bool PointerOver(const IntRect& rect) const;

private:
    bool HandleDrag(const PointerInput& input);
    bool HandleTap(const PointerInput& input);
    void DrawTapZones();
    void DrawTrack();

    std::shared_ptr<Anchor> anchor_;
    ScrollDragForwarder forwarder_;
    bool tapPressed_ = false;
    int32_t tapZone_ = 0;
};

} // namespace Veltor::Common
