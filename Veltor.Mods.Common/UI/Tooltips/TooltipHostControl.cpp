/*
 * Holds one tooltip request at a time and builds its widget only when it is needed. ShowTooltip
 * just records the template and arguments and returns an id. The visibility test loads the widget
 * once the pointer has rested long enough, after which each draw runs DrawCallback and ChildOrigin
 * places the tooltip near the pointer. Hiding drops the request, the widget and the callback
 * together.
 */
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetSupport.h"

#include <utility>

namespace Veltor::Common {

namespace {

const std::function<void()>& TooltipHostIdleCallback() {
    static const std::function<void()> idle = [] {};
    return idle;
}

const GraphicsSettings& TooltipHostSettings() {
    // Static, because the constructor keeps the address of the result. Whether a host reads these
    // defaults or the user's settings is therefore decided when it is created.
    static const GraphicsSettings defaults;
    return HasSettings() ? CurrentSettings().Graphics : defaults;
}

} // namespace

TooltipHostControl::TooltipHostControl() : DrawCallback(TooltipHostIdleCallback()), settings_(&TooltipHostSettings()) {
    IgnoreMouseOver = true;
    // This test has a side effect: asking whether the host is visible may load the tooltip.
    IsVisible = [this] { return IsShowing(); };
}

bool TooltipHostControl::DoublesDistances() const noexcept { return settings_->DoublesDistances; }

int32_t TooltipHostControl::ShowTooltip(std::string templateId, WidgetArgs arguments) {
    // Has to come before the new request is stored, or the hide would clear it.
    HideCurrent();
    tooltip_.reset();
    currentId_ = nextId_++;
    templateId_ = std::move(templateId);
    arguments_ = std::move(arguments);
    return currentId_;
}

void TooltipHostControl::HideTooltip(int32_t id) {
    // An outdated id is ignored: a caller still holding 5 cannot close tooltip 6.
    if (id != currentId_) return;
    templateId_.reset();
    arguments_.reset();
    tooltip_.reset();
    RemoveChildren();
    // Drops the old tooltip's callback along with whatever it captured.
    DrawCallback = TooltipHostIdleCallback();
}

bool TooltipHostControl::IsShowing() {
    const WidgetRoot& root = WidgetRoot::Instance();
    const int64_t now = root.Clock().NowMilliseconds();
    // The comparison is strict: with a delay of 200 and a last move at 1000, the test fails at
    // 1200 and passes at 1201. Moving again hides the host but keeps a widget already built.
    const bool rested = now > root.LastMoveTime() + int64_t{ShowDelayMs};
    if (rested) CreateTooltipWidget();
    return rested;
}

void TooltipHostControl::CreateTooltipWidget() {
    // Runs at every passing visibility test, so an existing widget must end it. The arguments are
    // set and cleared together with the template id, which is why they can be read without a check
    // of their own.
    if (!templateId_ || tooltip_ != nullptr) return;
    WidgetArgs arguments = *arguments_;
    arguments.Set(std::string(HostArgument), this);
    tooltip_ = WidgetRoot::Instance().LoadWidget(*templateId_, this, arguments);
}

void TooltipHostControl::DrawPassA() {
    // A copy: the callback may replace itself.
    const std::function<void()> callback = DrawCallback;
    if (callback) callback();
}

Int2Pair TooltipHostControl::ChildOrigin() const {
    const WidgetRoot& root = WidgetRoot::Instance();
    const int32_t scale = DoublesDistances() ? 2 : 1;
    const Int2Pair pointer = root.LastMousePosition();
    Int2Pair position(pointer.X + CursorOffset.X * scale, pointer.Y + CursorOffset.Y * scale);
    // Without a widget there is no size to keep on the screen.
    if (tooltip_ == nullptr) return position;
    const IntRect bounds = tooltip_->Bounds;
    const Int2Pair screen = root.LayoutWindowSize();
    if (CompactLayoutSwitch::InUse())
        return WidgetSupport::ClampPopupToScreen(pointer, bounds.Location(), bounds.Size(),
                                                 DisplayState::Current(screen), CursorOffset, FlipGap, scale);
    // Too far right slides the tooltip left: X 700 with a right edge of 150 on a screen 800 wide
    // becomes 650. Too low flips it above the pointer: pointer Y 580, gap 10, scale 1 and height
    // 60 give 530.
    if (position.X + bounds.Right() > screen.X) position.X = screen.X - bounds.Right();
    if (position.Y + bounds.Bottom() > screen.Y) position.Y = pointer.Y + FlipGap * scale - bounds.Height;
    return position;
}

// Neither hit tests nor mouse input are ever claimed, so a tooltip near the pointer does not take
// events from the widgets beneath it.
bool TooltipHostControl::HitTest(Int2Pair) const { return false; }

bool TooltipHostControl::HandleMouse(const PointerInput&) { return false; }

const TypeInfo& TooltipHostControl::StaticType() {
    using T = TooltipHostControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("TooltipHostControl")
                                      .Base<WidgetNode>()
                                      .Field("CursorOffset", &T::CursorOffset)
                                      .Field("FlipGap", &T::FlipGap)
                                      .Field("ShowDelayMs", &T::ShowDelayMs)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
