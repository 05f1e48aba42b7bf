#pragma once

// The button of the user interface, and the base of every control that is
// pressed like one (toggle boxes, list rows, tagged buttons). It owns the
// press cycle: a primary press inside takes the pointer and fires the press
// (PressStarted and the press sound); dragging off shows the button up
// again and dragging back arms it once more; a release over the held
// button fires PressEnded, by default the click (Activated). Losing the
// pointer (a Cancel, another widget taking it) ends a press without a
// click. A press inside a list that scrolls by touch dragging waits for
// the release, so that a drag scrolls the list and fires nothing. A
// disabled control plays the refused sound on a press and on its shortcut
// and never calls a callback.
//
// It draws a nine-part state panel (PanelBaseName) with its label on top,
// aligned, plain, outlined or shadowed, shifted right and down while
// pressed together with its children, and shows its tooltip through the
// tooltip host named by TooltipHostWidgetId.
//
// Every visible property is a replaceable callback. The label and tooltip
// texts default to the localised texts of LabelKey, HintKey and
// HintDetailKey (looked up again only when a key changes); the colour and
// emphasis callbacks answer the fields. These defaults read the control
// through a small shared anchor: a copy keeps them (a row cloned from a
// template goes on showing the template's keys until screens replace the
// callbacks), and once the source is gone they answer what it last had.
//
// The sound context comes from the window's arguments (the scroll area's
// SoundContextArgument) when the control is initialised; controls made in
// code set SoundContext. Without one, or without a sound player, nothing
// plays.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
struct SoundSetTables;
}

namespace Veltor::Common {

class LabelFace;
class ScrollAreaControl;
class TooltipHostControl;

class ClickableControl : public DisablableWidgetNode {
public:
    // The interface values read at construction (the press sounds and the
    // press shift are the scroll area's keys; the label colours are the
    // labels' keys).
    static constexpr std::string_view FontMetric = "ButtonFont";
    static constexpr std::string_view OutlineMetric = "ButtonOutline";
    static constexpr std::string_view ShadowMetric = "ButtonShadow";
    static constexpr std::string_view OutlineDarkMetric = "ButtonOutlineDark";
    static constexpr std::string_view OutlineLightMetric = "ButtonOutlineLight";
    static constexpr std::string_view OutlineWidthMetric = "ButtonOutlineWidth";
    static constexpr std::string_view CursorMetric = "ButtonCursor";

    static constexpr std::string_view DefaultPanelBaseName = "button";
    static constexpr std::string_view DefaultTooltipLayoutId = "BUTTON_TOOLTIP";
    // The tooltip's arguments: the control (ClickableControl*) under the
    // panel base name's default, the text under the tooltip host's
    // TextArgument, and the second text under DetailArgument (both
    // TextCallback).
    static constexpr std::string_view ControlArgument = DefaultPanelBaseName;
    static constexpr std::string_view DetailArgument = "tooltipDetail";

    // None: nothing is shown.
    using TextCallback = std::function<std::optional<std::string>()>;
    using ColourCallback = std::function<ArgbColor()>;
    using CheckCallback = std::function<bool()>;
    using PointerCallback = std::function<void(const PointerInput&)>;
    using KeyCallback = std::function<void(const KeyboardInput&)>;
    using ActionCallback = std::function<void()>;

    ClickableControl();
    // Reads the metrics again and keeps the callbacks as the class header
    // says; the click, the double tap, the shortcut and its options are not
    // copied.
    ClickableControl(const ClickableControl& source);
    ~ClickableControl() override;

    std::optional<std::string> TooltipHostWidgetId;
    std::string TooltipLayoutId{DefaultTooltipLayoutId};
    // Unbound by default: matches no key.
    KeyChordRef ShortcutBinding;
    std::optional<std::string> LabelKey;
    std::string PanelBaseName{DefaultPanelBaseName};
    std::string FontName;
    // Empty: silent.
    std::string PressSoundName;
    std::string RefusedPressSoundName;
    TextCallback LabelTextSource;
    ColourCallback LabelColourSource;
    ColourCallback InactiveLabelColourSource;
    ColourCallback OutlineDarkSource;
    ColourCallback OutlineLightSource;
    CheckCallback EmphasisCheck;
    PointerCallback PressStarted;
    PointerCallback PressEnded;
    // The localisation key of the tooltip (the widget base's HintKey is a
    // key of the interface values, which this control does not use).
    std::optional<std::string> HintKey;
    TextCallback HintTextSource;
    std::optional<std::string> HintDetailKey;
    TextCallback HintDetailSource;
    ActionCallback Activated;
    // When set, the release of a second tap runs it in place of PressEnded.
    ActionCallback DoubleTapped;
    KeyCallback ShortcutPressed;
    // The sound context of every sound of the control; null plays nothing.
    const SoundSetTables* SoundContext = nullptr;
    bool IgnoreRepeatedShortcut = false;
    bool SilentShortcut = false;
    // 0 left, 2 right, anything else centred.
    int32_t TextAlignment = 1;
    int32_t TextInsetLeft = 5;
    int32_t TextInsetRight = 5;
    bool HeldDown = false;
    int32_t PressShift = 0;
    ArgbColor LabelColour;
    ArgbColor InactiveLabelColour;
    bool OutlineText = false;
    // Used only when OutlineText is off.
    bool ShadowText = false;
    ArgbColor OutlineDarkColour;
    ArgbColor OutlineLightColour;
    int32_t OutlineWidth = 1;
    bool Emphasised = false;

    // A further metric text (the cursor name), exposed and not used here.
    const std::string& ExtraMetricName() const noexcept { return extraMetricName_; }
    bool DeferredPress() const noexcept { return deferredPress_; }
    // Whether the tooltip host has been looked up.
    bool HostLookedUp() const noexcept { return host_.LookedUp(); }

    // What the colour picker and other panels call: sets Activated.
    void SetClickAction(ActionCallback action) { Activated = std::move(action); }

    // Held down, or, in the responsive layout, enabled and holding the
    // pointer.
    bool IsPressed() const;
    Int2Pair TextPosition(std::string_view text, const LabelFace& font, Int2Pair origin) const;
    // Nothing for an empty name, without a sound context or without a sound
    // player.
    void PlayUiSound(std::string_view soundName) const;
    // The nearest ancestor that is exactly a ScrollAreaControl with touch
    // dragging on; null when none.
    std::shared_ptr<ScrollAreaControl> FindDragScrollArea() const;

    // The two operations subclasses override.
    virtual void DrawPanelBackground(const IntRect& rect, bool disabled, bool pressed, bool hover, bool emphasised);
    virtual int32_t TextAreaWidth() const;

    // WidgetNode.
    void Initialize(WidgetArgs& args) override;
    bool YieldMouseFocus(const PointerInput& input) override;
    bool HandleKey(const KeyboardInput& input) override;
    bool HandleMouse(const PointerInput& input) override;
    // NullReferenceError when the host id names no tooltip host under the
    // root.
    void MouseEntered() override;
    void MouseExited() override;
    Int2Pair ChildOrigin() const override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct Anchor;

protected:
    // The tooltip host, looked up under the root on first use.
    TooltipHostControl& TooltipHost();
    // The tooltip's three arguments: the control, the text and the detail.
    WidgetArgs TooltipArguments();
    // Whether the pointer-over widget is this control or, with children,
    // one of its direct children.
    bool IsHovered(bool withChildren) const;
    // The value of a callback the drawing reads: NullReferenceError naming
    // it when it was cleared.
    template <class T>
    T Require(const std::function<T()>& callback, std::string_view what) const {
        if (!callback) ThrowMissingCallback(what);
        return callback();
    }
    // Runs a callback (a copy: it may replace itself); NullReferenceError
    // naming it when it was cleared.
    template <class F, class... A>
    void Call(const F& callback, std::string_view what, A&&... arguments) const {
        if (!callback) ThrowMissingCallback(what);
        const F copy = callback;
        copy(std::forward<A>(arguments)...);
    }

private:
    void FirePress(const PointerInput& input);
    void ReadMetrics();
    void BindDefaults();
    [[noreturn]] void ThrowMissingCallback(std::string_view what) const;

    std::shared_ptr<Anchor> anchor_;
    std::string extraMetricName_;
    TooltipHostLookup host_;
    bool deferredPress_ = false;
    PointerInput deferredDown_;
};

} // namespace Veltor::Common
