/*
 * Draws the screens around the engine start and decides when the launch action may run.
 * ViewDidLoad lays the picture and the status label; after that ShowOverlay and ShowStartErrorText
 * take turns, the one hiding the label behind a new card, the other removing the card and showing
 * the label again. Each layout pass first reports the view's size to ScreenMetrics and then tries
 * the pending launch. The fields are shared by all these paths without a lock, so calls belong on
 * the main thread, as UIKit demands.
 */
#include "Veltor.iOS/Application/ViewController.h"

#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.iOS/Engine/ScreenMetrics.h"
#include "Veltor.iOS/UIKit/AppBundle.h"
#include "Veltor.iOS/UIKit/Console.h"
#include "Veltor.iOS/UIKit/MainQueue.h"
#include "Veltor.iOS/UIKit/UiDevice.h"
#include "Veltor.iOS/UIKit/UiImageView.h"
#include "Veltor.iOS/UIKit/UiScrollView.h"
#include "Veltor.iOS/UIKit/UiStackView.h"
#include "Veltor.iOS/UIKit/UiWindow.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace Veltor::iOS {

const UiColor ViewController::CardBackground = UiColor::Rgb(17, 22, 28);
// Frames both the card and its buttons, so a change shows in both places.
const UiColor ViewController::BorderColour = UiColor::Rgb(190, 57, 39);
const UiColor ViewController::TitleColour = UiColor::Rgb(246, 202, 92);
const UiColor ViewController::HeadingColour = UiColor::Rgb(196, 205, 214);
const UiColor ViewController::PresentColour = UiColor::Rgb(92, 214, 115);
const UiColor ViewController::MissingColour = UiColor::Rgb(231, 92, 92);
const UiColor ViewController::ButtonBackground = UiColor::Rgb(49, 58, 68);
// Light text on the dark card and buttons, whatever the appearance.
const UiColor ViewController::SystemTextColour = UiColor::System("white");
// Stays visible where AddBackgroundImage finds no picture it can load.
const UiColor ViewController::ViewBackground = UiColor::System("black");

namespace {

// Runs inside the initialiser list, so a null pointer throws before the constructor body reads
// Text0. The other methods rely on this and use texts_ without a check.
std::shared_ptr<const SetupTexts> Require(std::shared_ptr<const SetupTexts> texts) {
    if (!texts) throw ArgumentNullError("texts");
    return texts;
}

// Axis follows UIKit: 0 sets the views side by side, 1 stacks them from top to bottom. Alignment 0
// stretches them across the other direction.
std::shared_ptr<UiStackView> MakeStack(int axis, double spacing) {
    auto stack = std::make_shared<UiStackView>();
    stack->Axis = axis;
    stack->Alignment = 0;
    stack->Spacing = spacing;
    return stack;
}

} // namespace

ViewController::ViewController(std::shared_ptr<const SetupTexts> texts)
    : statusLabel_(std::make_shared<UiLabel>()), texts_(Require(std::move(texts))) {
    statusLabel_->TextColor = SystemTextColour;
    statusLabel_->TextAlignment = 1;
    statusLabel_->NumberOfLines = 0;
    statusLabel_->Text = texts_->Text0;
}

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4; 0.4 and -3 both end at 1.
int32_t ViewController::RoundPoints(double value) {
    double rounded = std::nearbyint(value);
    if (!(rounded >= 1.0)) return 1; // also NaN
    // Converting a double beyond the range of int32_t is undefined, so large values and infinity
    // are capped before the cast.
    if (rounded > static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

void ViewController::ViewDidLoad() {
    const std::shared_ptr<UiView>& view = View();
    view->BackgroundColor = ViewBackground;
    AddBackgroundImage();
    // Leaves 24 points on each side: a view 844 wide gives a label 796 wide. The mask keeps those
    // margins and the height of 80 when the view is resized.
    statusLabel_->SetFrame({24.0, 24.0, view->Bounds().Width - 48.0, 80.0});
    statusLabel_->AutoresizingMask = FlexibleWidth | FlexibleBottomMargin;
    view->AddSubview(statusLabel_);
}

// The picture is optional: with no resource path or no loadable file the method returns and adds
// nothing.
void ViewController::AddBackgroundImage() {
    const std::string& resources = AppBundle::Main().ResourcePath;
    if (resources.empty()) return;
    std::filesystem::path path(resources);
    for (const char* part : BackgroundImageParts) path /= part;
    if (!UiImageView::CanLoad(path.string())) return;
    auto image = std::make_shared<UiImageView>(path.string());
    const std::shared_ptr<UiView>& view = View();
    image->SetFrame(view->Bounds());
    image->AutoresizingMask = FlexibleWidth | FlexibleHeight;
    // Mode 2 is UIKit's aspect fill: the picture covers the whole view and may reach past its
    // edges, which the clipping cuts off.
    image->ContentMode = 2;
    image->ClipsToBounds = true;
    view->InsertSubview(image, 0);
}

// The geometry request exists from iOS 16 on, hence the early return. It goes through the window's
// scene, which the view has only once it is in a window, so it is made here and not in
// ViewDidLoad.
void ViewController::ViewDidAppear(bool animated) {
    UiViewController::ViewDidAppear(animated);
    if (!UiDevice::Current().IsSystemVersionAtLeast(16, 0)) return;
    SetNeedsUpdateOfSupportedInterfaceOrientations();
    if (!IsViewLoaded()) return;
    UiWindow* window = View()->Window();
    if (window == nullptr || window->WindowScene() == nullptr) return;
    // 24 is the mask SupportedInterfaceOrientations returns. Keep the two equal, since the system
    // refuses an orientation the controller does not support.
    window->WindowScene()->RequestGeometryUpdate(24, [](const std::string& description) {
        Console::WriteLine("The landscape orientation was refused: " + description);
    });
}

void ViewController::ViewDidLayoutSubviews() {
    UiViewController::ViewDidLayoutSubviews();
    if (IsViewLoaded()) {
        const std::shared_ptr<UiView>& view = View();
        const UiEdgeInsets& insets = view->SafeAreaInsets();
        // Reported before the launch is tried, so the launch action finds the size of the
        // landscape layout that released it.
        ScreenMetrics::UpdateViewLayout({RoundPoints(view->Bounds().Width), RoundPoints(view->Bounds().Height)},
                                        insets.Left, insets.Top, insets.Right, insets.Bottom);
    }
    TryRunPendingLaunch();
}

// Called when the action is set and after every layout, so it does not matter which comes first.
// Bounds of 844 x 390 let the launch go; 390 x 844 or a square keep it waiting. launchPosted_ is
// never cleared, so one controller posts at most one launch.
void ViewController::TryRunPendingLaunch() {
    if (launchPosted_ || !PendingLaunch || !IsViewLoaded()) return;
    const CgRect& bounds = View()->Bounds();
    if (!(bounds.Width > bounds.Height)) return;
    std::function<void()> action = std::move(PendingLaunch);
    // A moved-from std::function has no specified content, so it is emptied explicitly. Both
    // fields are settled before the post, and a repeated call finds nothing to do.
    PendingLaunch = nullptr;
    launchPosted_ = true;
    MainQueue::Post(std::move(action));
}

// The preferred font and the adjust flag belong together: with both, the text follows the size
// chosen in the system settings.
std::shared_ptr<UiLabel> ViewController::MakeLabel(const std::string& text, const std::string& style,
                                                   const UiColor& colour) {
    auto label = std::make_shared<UiLabel>();
    label->Text = text;
    label->TextColor = colour;
    label->Font = UiFont::Preferred(style);
    label->AdjustsFontForContentSizeCategory = true;
    return label;
}

std::shared_ptr<UiLabel> ViewController::MakeFileRow(const std::string& fileName, bool present) {
    return MakeLabel(fmt::format("• {} - {}", fileName, present ? "found" : "missing"), "headline",
                     present ? PresentColour : MissingColour);
}

std::shared_ptr<UiButton> ViewController::MakeButton(const std::string& title, std::function<void()> action) {
    auto button = std::make_shared<UiButton>();
    button->Title = title;
    button->TitleColor = SystemTextColour;
    button->BackgroundColor = ButtonBackground;
    button->Layer.BorderWidth = 1.0;
    button->Layer.BorderColor = BorderColour;
    button->Layer.CornerRadius = 8.0;
    button->TitleLabel->Text = title;
    button->TitleLabel->Font = UiFont::Preferred("headline");
    button->TitleLabel->AdjustsFontForContentSizeCategory = true;
    // Long titles wrap at words onto a second line, as the buttons share the row's width equally.
    button->TitleLabel->NumberOfLines = 2;
    button->TitleLabel->TextAlignment = 1;
    button->TitleLabel->LineBreakMode = 0;
    button->TouchUpInside = std::move(action);
    return button;
}

// Builds a new card on every call instead of updating the old one. An empty secondary action
// leaves out its button; the primary action is dropped while importing.
void ViewController::ShowOverlay(const SetupStatus& status, std::function<void()> primary,
                                 std::function<void()> secondary) {
    const std::shared_ptr<UiView>& view = View();
    if (overlay_) overlay_->RemoveFromSuperview();
    statusLabel_->Hidden = true;
    // The fields of SetupStatus are const and cannot be assigned, so a new object replaces the old
    // one. Whoever still holds the earlier status keeps it unchanged.
    lastStatus_ = std::make_shared<const SetupStatus>(status);
    Console::WriteLine(fmt::format("[{}] {}", status.Title, status.Message));

    auto card = std::make_shared<UiView>();
    // Without this, UIKit would derive constraints from the frame that conflict with those
    // activated below.
    card->TranslatesAutoresizingMaskIntoConstraints = false;
    card->BackgroundColor = CardBackground;
    card->Layer.BorderWidth = 2.0;
    card->Layer.BorderColor = BorderColour;
    card->Layer.CornerRadius = 14.0;

    auto title = MakeLabel(status.Title, "title1", TitleColour);
    auto message = MakeLabel(status.Message, "body", SystemTextColour);
    message->NumberOfLines = 0;

    // Takes three entries of OverlayFileOrder: group(0) shows files 0, 1 and 4, group(3) files 2,
    // 3 and 5. The same number indexes RequiredNames and FilePresent, so both have to list the
    // files in the same order.
    auto group = [&](std::size_t from) {
        auto stack = MakeStack(1, 4.0);
        for (std::size_t i = from; i < from + 3; ++i) {
            std::size_t file = OverlayFileOrder[i];
            stack->AddArrangedSubview(
                MakeFileRow(std::string(RetailContentFiles::RequiredNames[file]), status.FilePresent[file]));
        }
        return stack;
    };
    auto firstGroup = group(0);
    auto heading = MakeLabel(SecondGroupHeading, "subheadline", HeadingColour);
    auto secondGroup = group(3);

    auto buttons = MakeStack(0, 12.0);
    buttons->Distribution = 1;
    buttons->TranslatesAutoresizingMaskIntoConstraints = false;
    const bool importing = status.State == static_cast<int32_t>(SetupState::Importing);
    if (!importing) buttons->AddArrangedSubview(MakeButton(texts_->ChooseFolderLabel, std::move(primary)));
    if (secondary) buttons->AddArrangedSubview(MakeButton(texts_->SecondaryActionLabel, std::move(secondary)));

    auto content = MakeStack(1, 18.0);
    content->Distribution = 0;
    content->TranslatesAutoresizingMaskIntoConstraints = false;
    for (const std::shared_ptr<UiView>& part :
         std::initializer_list<std::shared_ptr<UiView>>{title, message, firstGroup, heading, secondGroup, buttons})
        content->AddArrangedSubview(part);

    auto scroll = std::make_shared<UiScrollView>();
    scroll->TranslatesAutoresizingMaskIntoConstraints = false;
    scroll->AlwaysBounceVertical = false;
    // The views are joined into one tree before any constraint is activated; UIKit raises an
    // exception for constraints between views without a common ancestor.
    card->AddSubview(scroll);
    scroll->AddSubview(content);
    view->AddSubview(card);
    overlay_ = card;

    using A = LayoutAttribute;
    // Trailing and bottom offsets are negative because they point inwards. A safe area 800 wide
    // gives a card of 752 and a scroll view of 704. The content's edges set the scrollable size,
    // and its width is tied to the visible frame, so it scrolls only vertically.
    std::vector<LayoutConstraint> constraints = {
        LayoutConstraint::Equal(card->Anchor(A::Leading), view->Anchor(A::Leading, "safeArea"), 24.0),
        LayoutConstraint::Equal(card->Anchor(A::Trailing), view->Anchor(A::Trailing, "safeArea"), -24.0),
        LayoutConstraint::Equal(card->Anchor(A::Top), view->Anchor(A::Top, "safeArea"), 12.0),
        LayoutConstraint::Equal(card->Anchor(A::Bottom), view->Anchor(A::Bottom, "safeArea"), -12.0),
        LayoutConstraint::Equal(scroll->Anchor(A::Leading), card->Anchor(A::Leading), 24.0),
        LayoutConstraint::Equal(scroll->Anchor(A::Trailing), card->Anchor(A::Trailing), -24.0),
        LayoutConstraint::Equal(scroll->Anchor(A::Top), card->Anchor(A::Top), 24.0),
        LayoutConstraint::Equal(scroll->Anchor(A::Bottom), card->Anchor(A::Bottom), -24.0),
        LayoutConstraint::Equal(content->Anchor(A::Leading), scroll->ContentGuide(A::Leading)),
        LayoutConstraint::Equal(content->Anchor(A::Trailing), scroll->ContentGuide(A::Trailing)),
        LayoutConstraint::Equal(content->Anchor(A::Top), scroll->ContentGuide(A::Top)),
        LayoutConstraint::Equal(content->Anchor(A::Bottom), scroll->ContentGuide(A::Bottom)),
        LayoutConstraint::Equal(content->Anchor(A::Width), scroll->FrameGuide(A::Width)),
    };
    // While importing the row can be empty, and the minimum height would then leave a blank strip.
    if (!importing) constraints.push_back(LayoutConstraint::AtLeast(buttons->Anchor(A::Height), 58.0));
    LayoutConstraint::Activate(std::move(constraints));
}

void ViewController::ShowStartError() {
    ShowStartErrorText(texts_->Text1 + "\n\n" + texts_->Text2);
    Console::WriteLine(statusLabel_->Text);
}

void ViewController::ShowRunError() { ShowStartErrorText(texts_->RunErrorHeading + "\n\n" + texts_->Text2); }

void ViewController::ShowContentMistake(const std::string& message) {
    ShowStartErrorText(texts_->Text1 + "\n\n" + message);
}

// Works with or without a card on screen. The label has to be unhidden because ShowOverlay hides
// it; lastStatus_ is left as it was.
void ViewController::ShowStartErrorText(const std::string& text) {
    const std::shared_ptr<UiView>& view = View();
    if (overlay_) overlay_->RemoveFromSuperview();
    overlay_.reset();
    statusLabel_->Hidden = false;
    statusLabel_->Text = text;
    statusLabel_->Font =
        UiFont::IsAvailable(ErrorFontName) ? UiFont::Named(ErrorFontName, 12.0) : UiFont::MonospacedSystem(12.0);
    statusLabel_->TextAlignment = 0;
    statusLabel_->LineBreakMode = 0;
    // Starts 48 points down and ends 24 above the bottom: a view 390 high gives a label of 318.
    statusLabel_->SetFrame({24.0, 48.0, view->Bounds().Width - 48.0, view->Bounds().Height - 72.0});
    statusLabel_->AutoresizingMask = FlexibleWidth | FlexibleHeight;
    view->BringSubviewToFront(*statusLabel_);
}

} // namespace Veltor::iOS
