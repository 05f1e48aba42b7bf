// The main page laid out by code while the responsive layout is in force,
// and laid out again only when what it was laid out for has changed.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/MainMenuLayout.h"
#include "Veltor.Mods.Common/UI/Layout/ResponsivePanelWatcher.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuEngineHooks.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPanel.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <algorithm>

namespace Veltor::Common {

namespace MainMenuPanelLayoutDetail {

// The point that a page's Bounds are measured from. A page without a parent gives 0,0, which
// leaves the computed panel position unchanged.
Int2Pair ParentOrigin(const WidgetNode& page) {
    const std::shared_ptr<WidgetNode> parent = page.Parent();
    return parent != nullptr ? parent->ChildOrigin() : Int2Pair{0, 0};
}

} // namespace MainMenuPanelLayoutDetail

void MainMenuPanel::ApplyCompactLayout() {
    if (!hooks_->IsResponsiveLayoutEnabled() || !layoutApplies_) return;
    ApplyCompactLayoutFor(hooks_->ReadScreen());
}

// Does not test whether the layout is in force; that is left to the callers. It needs a main page,
// which is dereferenced unchecked, while the language drop-down may be absent.
void MainMenuPanel::ApplyCompactLayoutFor(const CurrentScreen& screen) {
    const UiMetrics metrics = UiMetrics::Create(true, screen.Geometry);
    const MainMenuLayout layout = MainMenuLayout::Compute(metrics, static_cast<int32_t>(mainButtons_.size()));
    if (languageDropDown_ != nullptr) languageDropDown_->RemovePanel();

    const Int2Pair origin = MainMenuPanelLayoutDetail::ParentOrigin(*mainPage_);
    const IntRect& panel = layout.PanelBounds();
    // The computed panel is positioned on the screen, but Bounds count from the parent, so the
    // origin is subtracted: a panel at X 100 under a parent origin of 30 gets X 70.
    mainPage_->Bounds = IntRect(panel.X - origin.X, panel.Y - origin.Y, panel.Width, panel.Height);
    const std::vector<IntRect>& buttons = layout.ButtonBounds();
    // Stops at the shorter of the two lists; a button without a computed rectangle keeps the
    // bounds it had.
    for (std::size_t i = 0; i < mainButtons_.size() && i < buttons.size(); ++i) mainButtons_[i]->Bounds = buttons[i];
    ApplyTouchSizes(*mainPage_, metrics);

    savedScreen_ = screen;
    savedParentOrigin_ = origin;
    // The bounds are read back from the widgets after ApplyTouchSizes, not taken from the computed
    // layout. Whatever that step changed is then part of the saved state, and RefreshCompactLayout
    // does not mistake it for a later change.
    savedPanelBounds_ = mainPage_->Bounds;
    savedButtonBounds_.clear();
    for (const ClickableControl* button : mainButtons_) savedButtonBounds_.push_back(button->Bounds);
    layoutSaved_ = true;
}

void MainMenuPanel::RefreshCompactLayout() {
    if (!hooks_->IsResponsiveLayoutEnabled() || !layoutApplies_) return;
    const CurrentScreen screen = hooks_->ReadScreen();
    const Int2Pair origin = MainMenuPanelLayoutDetail::ParentOrigin(*mainPage_);
    std::vector<IntRect> current;
    current.reserve(mainButtons_.size());
    for (const ClickableControl* button : mainButtons_) current.push_back(button->Bounds);
    // The order of the tests matters: savedScreen_ is dereferenced only after it is known to hold
    // a value. Bounds altered by other code count as a change too, just like a new window size or
    // a moved parent.
    const bool unchanged = layoutSaved_ && savedScreen_ && screen.WindowSize == savedScreen_->WindowSize &&
                           screen.Geometry == savedScreen_->Geometry &&
                           MainMenuLayout::SameOrigin(savedParentOrigin_.X, savedParentOrigin_.Y, origin.X, origin.Y) &&
                           MainMenuLayout::Matches(savedPanelBounds_, mainPage_->Bounds, &savedButtonBounds_, &current);
    // Goes through ApplyCompactLayout, which reads the screen again, so the saved screen is the
    // one the layout was really computed from.
    if (!unchanged) ApplyCompactLayout();
}

} // namespace Veltor::Common
