/*
 * Lays out a timer's tooltip and feeds its labels. The constructor finds the labels and fonts,
 * records the layout's original measures and installs callbacks on the widget, its labels and the
 * host. From then on the host's draw callback runs State::Update, which asks the provider for the
 * current icon, writes the strings into a shared text block and sets the bounds; the labels read
 * that block when they need their text. The callbacks that need the State hold it weakly, so they
 * fall back to harmless answers once the panel is gone. The screen source is shared by all panels
 * and guarded by a mutex.
 */
#include "Veltor.Mods.Common/UI/Palette/TimerTooltipPanel.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/TextBoxFitting.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace TimerTooltipPanelDetail {

// Guards the process-wide screen source, which SetScreenSource writes and TimerTooltipReadScreen
// copies.
std::mutex& TimerTooltipScreenLock() {
    static std::mutex lock;
    return lock;
}

TimerTooltipPanel::ScreenSource& TimerTooltipScreenSource() {
    static TimerTooltipPanel::ScreenSource source;
    return source;
}

// The source is copied under the lock but called after its release, so a slow source does not
// block SetScreenSource, and one that calls SetScreenSource itself does not deadlock on the
// non-recursive mutex.
CurrentScreen TimerTooltipReadScreen() {
    TimerTooltipPanel::ScreenSource source;
    {
        const std::lock_guard<std::mutex> guard(TimerTooltipScreenLock());
        source = TimerTooltipScreenSource();
    }
    return source ? source() : CurrentScreen::Read();
}

// Whole seconds, rounded up, of a number of ticks of that length.
int32_t TimerTooltipSeconds(int32_t timestep, int32_t ticks) {
    // The product is formed in float, so a long charge time does not overflow int32_t. At 40 ms
    // per tick, 25 ticks give 1 second and 26 ticks (1.04 s) give 2, so a running timer shows 0
    // only when no whole tick is left.
    return static_cast<int32_t>(std::ceil(static_cast<float>(timestep) * static_cast<float>(ticks) / 1000.0f));
}

// What the labels display. It is held apart from State so that the label callbacks can own it
// without keeping the panel's state alive.
struct TimerTooltipTexts {
    std::string Description, Time, Name, Hotkey;
    bool HotkeyShown = false;
};

} // namespace TimerTooltipPanelDetail

struct TimerTooltipPanel::State {
    IconSource Provider;
    SimulationWorld* World = nullptr;
    std::weak_ptr<WidgetNode> Widget;
    TextLabelControl* Name = nullptr;
    TextLabelControl* Hotkey = nullptr;
    TextLabelControl* Time = nullptr;
    TextLabelControl* Description = nullptr;
    const LabelFace* NameFont = nullptr;
    const LabelFace* HotkeyFont = nullptr;
    const LabelFace* TimeFont = nullptr;
    const LabelFace* DescriptionFont = nullptr;
    // The widget's height as the layout gave it, before a description is added; each pass adds the
    // description's height to this value and not to the current height, so the tooltip does not
    // grow from pass to pass.
    int32_t BaseHeight = 0;
    // The description's bounds from the layout, put back by the normal layout because the compact
    // one overwrites width and height.
    IntRect DescriptionBounds;
    // The time label's original X, used in the normal layout as the minimum gap before the time.
    // It has to be saved because each pass moves that label.
    int32_t TimeGap = 0;

    // The inputs of the last finished layout, from here to LastContent, which Update compares with
    // the current ones. The timer is compared by address only and not read through this pointer.
    const ChargeTimer* LastTimer = nullptr;
    KeyChord LastHotkey;
    int32_t LastSeconds = 0;
    bool LastResponsive = false;
    Int2Pair LastScreenSize;
    std::optional<DisplayMetrics> LastGeometry;
    IntRect LastContent;

    std::shared_ptr<TimerTooltipPanelDetail::TimerTooltipTexts> Texts =
        std::make_shared<TimerTooltipPanelDetail::TimerTooltipTexts>();

    // Asks the provider anew on each call, so visibility follows the pointer without waiting for
    // Update.
    bool IsShown() const {
        const std::optional<ChargeTimerPaletteIcon> icon = Provider();
        return icon && icon->Entry != nullptr && icon->Entry->Info() != nullptr;
    }

    ArgbColor TimeColour() const {
        const std::optional<ChargeTimerPaletteIcon> icon = Provider();
        // Without an icon the active colour is returned, so the inactive one appears only for a
        // timer that exists and is not active.
        if (!icon || icon->Entry == nullptr || icon->Entry->Active()) return ArgbColor(ActiveColour);
        return ArgbColor(InactiveColour);
    }

    void Update();
};

namespace {

// The rules name a power by a message key or, in older content, by its
// text: a key the messages define is shown as its message.
std::string MessageOrText(const std::string& value) {
    std::string text;
    // An empty value skips the lookup and comes back empty; a value that is no message key comes
    // back unchanged.
    if (!value.empty() && TryLocalizeText(value, text)) return text;
    return value;
}

} // namespace

void TimerTooltipPanel::State::Update() {
    using namespace TimerTooltipPanelDetail;
    const std::optional<ChargeTimerPaletteIcon> icon = Provider();
    // Each early return from here to the widget check leaves the texts, bounds and remembered
    // inputs as the last full pass left them.
    if (!icon || icon->Entry == nullptr) return;
    const ChargeTimer& timer = *icon->Entry;
    if (timer.Manager().Entity().Owner() == nullptr) return;
    const ChargedAbilityConfig* info = timer.Info();
    if (info == nullptr) return;
    const std::shared_ptr<WidgetNode> widget = Widget.lock();
    if (widget == nullptr) return;

    // An icon without a hotkey gets the invalid chord, which further down yields an empty text and
    // a hidden label.
    const KeyChord hotkey = icon->Hotkey ? icon->Hotkey->GetValue() : KeyChord::Invalid;
    const bool responsive = CompactLayoutSwitch::InUse();
    std::optional<CurrentScreen> screen;
    bool layoutChanged = false;
    if (responsive) {
        screen = TimerTooltipReadScreen();
        // LastResponsive is tested first because the remembered screen values are written only by
        // compact passes; entering the compact layout therefore forces a new one.
        layoutChanged = !LastResponsive || screen->WindowSize != LastScreenSize || !LastGeometry ||
                        !(screen->Geometry == *LastGeometry) || screen->InsetBounds() != LastContent;
    }
    const int32_t timestep = World != nullptr ? World->Timestep() : 0;
    // Remaining is divided by 100 before it is treated as ticks, and the remainder is dropped:
    // 2599 becomes 25 ticks, which at 40 ms is 1 second.
    const int32_t seconds = TimerTooltipSeconds(timestep, timer.Remaining() / 100);
    // Comparing whole seconds rather than ticks keeps a running timer from causing a new layout on
    // every draw.
    if (&timer == LastTimer && hotkey.SameAs(LastHotkey) && seconds == LastSeconds && !layoutChanged) return;

    TimerTooltipTexts& texts = *Texts;
    // The name label's left edge doubles as the padding unit for the edges and the gaps of the
    // whole tooltip.
    const int32_t x = Name->Bounds.X;
    const auto measureWith = [](const LabelFace* font) {
        return [font](std::string_view text) { return font->Measure(text); };
    };
    int32_t available = 0, availableHeight = 0, c = 0;
    texts.Description = MessageOrText(info->Description);
    if (responsive) {
        const IntRect content = screen->InsetBounds();
        const int32_t m = screen->Geometry.ToPixels(MarginUnits);
        // The lower limit of 1 keeps the sizes positive when the margin is larger than the
        // screen's content area. The padding on both sides then comes off: a content width of
        // 1000, a margin of 16 and x = 7 leave 984 for the tooltip and c = 970 for its text.
        available = std::max(1, content.Width - m);
        availableHeight = std::max(1, content.Height - m);
        c = std::max(1, available - 2 * x);
        texts.Description = TextBoxFitting::WrapTextToLines(
            texts.Description, c, std::max(1, availableHeight - BaseHeight), measureWith(DescriptionFont));
        Description->Bounds.Width = c;
    } else {
        Description->Bounds = DescriptionBounds;
    }
    // Measured after the wrapping, so the height below follows the lines that are really shown.
    const Int2Pair descriptionSize = DescriptionFont->Measure(texts.Description);
    if (responsive) Description->Bounds.Height = std::min(std::max(1, availableHeight - BaseHeight), descriptionSize.Y);

    // A status text from the timer takes the place of the whole clock line, not just of the
    // remaining time.
    if (std::optional<std::string> status = timer.StatusText())
        texts.Time = std::move(*status);
    else
        texts.Time = FormatClockText(seconds, false) + std::string(TimeSeparator) +
                     FormatClockText(TimerTooltipSeconds(timestep, info->ChargeTicks), false);
    texts.Name = MessageOrText(info->Name);
    texts.Hotkey = hotkey.IsValid() ? fmt::format("{}{}{}", HotkeyPrefix, KeyChordDisplayText(hotkey), HotkeySuffix)
                                    : std::string();

    if (responsive) {
        // Space for a short name is held back before the time and the hotkey are cut. With c =
        // 300, x = 7 and a sample 40 wide, reserve is 47 and the time may take 253. If it uses 80,
        // rest is 213 and the hotkey may take 166; if that uses 30, 176 remain for the name. A
        // text that ends up empty costs no gap.
        const int32_t reserve = x + std::min(c, NameFont->Measure(NameSample).X);
        texts.Time = TextBoxFitting::SingleLineTextToWidth(texts.Time, std::max(0, c - reserve), measureWith(TimeFont));
        int32_t rest = c - TimeFont->Measure(texts.Time).X - (texts.Time.empty() ? 0 : x);
        texts.Hotkey =
            TextBoxFitting::SingleLineTextToWidth(texts.Hotkey, std::max(0, rest - reserve), measureWith(HotkeyFont));
        rest -= HotkeyFont->Measure(texts.Hotkey).X + (texts.Hotkey.empty() ? 0 : x);
        texts.Name = TextBoxFitting::SingleLineTextToWidth(texts.Name, std::max(1, rest), measureWith(NameFont));
    }

    const int32_t nameWidth = NameFont->Measure(texts.Name).X;
    const int32_t timeWidth = TimeFont->Measure(texts.Time).X;
    // Tested on the text as well, because the compact layout can cut a valid hotkey down to
    // nothing; it then takes neither width nor gap.
    texts.HotkeyShown = hotkey.IsValid() && !texts.Hotkey.empty();
    const int32_t hotkeyWidth = texts.HotkeyShown ? HotkeyFont->Measure(texts.Hotkey).X : 0;
    Name->Bounds.Width = nameWidth;
    Time->Bounds.Width = timeWidth;
    if (texts.HotkeyShown) {
        // The name starts at x and a gap of x follows it, hence twice x.
        Hotkey->Bounds.X = nameWidth + 2 * x;
        Hotkey->Bounds.Width = hotkeyWidth;
    }

    const int32_t extra = !texts.HotkeyShown ? 0 : responsive ? hotkeyWidth + x : hotkeyWidth + 2 * x;
    const int32_t gap = responsive ? (texts.Time.empty() ? 0 : x) : TimeGap;
    // The width of the top line without its outer padding. In the normal layout a name of 60, a
    // time of 70, a hotkey of 30, x = 7 and TimeGap = 20 give 60 + 70 + 44 + 20 = 194, so the
    // widget is 208 wide unless the description is wider. The hotkey then ends at 104 and the time
    // starts at 131.
    const int32_t line = nameWidth + timeWidth + extra + gap;
    const int32_t width = std::max(descriptionSize.X, line) + 2 * x;
    const int32_t height = BaseHeight + descriptionSize.Y;
    if (responsive) {
        widget->Bounds.Width = std::min(available, width);
        widget->Bounds.Height = std::min(availableHeight, height);
        // The time is aligned to the right edge of the clamped width, but not further left than
        // the padding.
        Time->Bounds.X = std::max(x, widget->Bounds.Width - timeWidth - x);
    } else {
        widget->Bounds.Width = width;
        widget->Bounds.Height = height;
        Time->Bounds.X = widget->Bounds.Width - timeWidth - x;
    }

    // Remembered only once the layout is complete: if a step above throws, the old values stay and
    // the next pass still sees the difference.
    LastTimer = &timer;
    LastResponsive = responsive;
    LastSeconds = seconds;
    LastHotkey = hotkey;
    if (responsive) {
        LastScreenSize = screen->WindowSize;
        LastGeometry = screen->Geometry;
        LastContent = screen->InsetBounds();
    }
}

TimerTooltipPanel::TimerTooltipPanel(WidgetNode& widget, TooltipHostControl& host, IconSource provider,
                                     SimulationWorld& world)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    // An empty function is refused here, so State can call Provider without checking it.
    if (!provider) throw ArgumentNullError("provider");
    s.Provider = std::move(provider);
    s.World = &world;
    // Yields an empty pointer for a widget that no shared_ptr owns yet, and Update would then
    // return early each time; the widget has to be shared before the panel is built.
    s.Widget = widget.weak_from_this();
    s.Name = &widget.GetByIdOrFail<TextLabelControl>(NameLabelId);
    s.Hotkey = &widget.GetByIdOrFail<TextLabelControl>(HotkeyLabelId);
    s.Time = &widget.GetByIdOrFail<TextLabelControl>(TimeLabelId);
    s.Description = &widget.GetByIdOrFail<TextLabelControl>(DescriptionLabelId);
    s.NameFont = &LabelFonts::Get(s.Name->FontName);
    s.HotkeyFont = &LabelFonts::Get(s.Hotkey->FontName);
    s.TimeFont = &LabelFonts::Get(s.Time->FontName);
    s.DescriptionFont = &LabelFonts::Get(s.Description->FontName);
    // These three measures must be read before the first Update, which overwrites the bounds they
    // come from.
    s.BaseHeight = widget.Bounds.Height;
    s.DescriptionBounds = s.Description->Bounds;
    s.TimeGap = s.Time->Bounds.X;

    // A strong reference in the callbacks would keep the State, with its plain pointers to labels
    // and world, alive after the panel. The texts are captured strongly, since they point to
    // nothing else.
    const std::weak_ptr<State> weak = state_;
    const auto texts = s.Texts;
    s.Name->TextSource = [texts]() -> std::optional<std::string> { return texts->Name; };
    s.Hotkey->TextSource = [texts]() -> std::optional<std::string> { return texts->Hotkey; };
    s.Hotkey->IsVisible = [texts] { return texts->HotkeyShown; };
    s.Time->TextSource = [texts]() -> std::optional<std::string> { return texts->Time; };
    s.Description->TextSource = [texts]() -> std::optional<std::string> { return texts->Description; };
    widget.IsVisible = [weak] {
        const std::shared_ptr<State> live = weak.lock();
        // Once the panel is destroyed the widget reports itself hidden.
        return live != nullptr && live->IsShown();
    };
    s.Time->TextColourSource = [weak] {
        const std::shared_ptr<State> live = weak.lock();
        return live != nullptr ? live->TimeColour() : ArgbColor(ActiveColour);
    };
    // The host puts its idle callback back when it hides the tooltip.
    host.DrawCallback = [weak] {
        if (const std::shared_ptr<State> live = weak.lock()) live->Update();
    };
}

TimerTooltipPanel::~TimerTooltipPanel() = default;

std::unique_ptr<TimerTooltipPanel> TimerTooltipPanel::Create(WidgetNode& widget, TooltipHostControl& host,
                                                             const IconSource& provider,
                                                             SimulationWorld* const& world) {
    // Tested before the dereference, because the constructor takes the world by reference.
    if (world == nullptr) throw ArgumentNullError("world");
    return std::make_unique<TimerTooltipPanel>(widget, host, provider, *world);
}

void TimerTooltipPanel::SetScreenSource(ScreenSource source) {
    const std::lock_guard<std::mutex> guard(TimerTooltipPanelDetail::TimerTooltipScreenLock());
    TimerTooltipPanelDetail::TimerTooltipScreenSource() = std::move(source);
}

bool TimerTooltipPanel::IsShown() const { return state_->IsShown(); }
ArgbColor TimerTooltipPanel::TimeColour() const { return state_->TimeColour(); }
void TimerTooltipPanel::Update() { state_->Update(); }

const TypeInfo& TimerTooltipPanel::StaticType() {
    // The registered name differs from the class name, so a lookup by name has to use this string.
    // The argument keys must stay in the order of Create's parameters: widget, host, provider,
    // world.
    static const TypeInfo& info = TypeInfo::Describe<TimerTooltipPanel>("TimerTooltipPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, TooltipHostControl::HostArgument,
                                                    ChargeTimerPaletteControl::TooltipIconArgument,
                                                    ChargeTimerPaletteControl::TooltipWorldArgument},
                                                   &TimerTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common
