#pragma once

// A view of the headless view model: its frame and bounds, its place in
// the view tree, its look and the constraints it keeps. Nothing is drawn;
// tests and the console read the tree. Views are shared: a superview owns
// its subviews, a subview points back without owning.

#include "Veltor.iOS/UIKit/LayoutConstraint.h"
#include "Veltor.iOS/UIKit/UiColor.h"
#include "Veltor.iOS/UIKit/UiGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::iOS {

class UiWindow;

struct UiLayer {
    double BorderWidth = 0.0;
    std::optional<UiColor> BorderColor;
    double CornerRadius = 0.0;
};

class UiView : public std::enable_shared_from_this<UiView> {
public:
    virtual ~UiView() = default;
    // "view", "label", "button", ...: what the console and tests print.
    virtual std::string KindName() const { return "view"; }

    const CgRect& Frame() const noexcept { return frame_; }
    // Also sets the bounds to the frame's size at the origin.
    void SetFrame(CgRect frame) noexcept {
        frame_ = frame;
        bounds_ = {0.0, 0.0, frame.Width, frame.Height};
    }
    const CgRect& Bounds() const noexcept { return bounds_; }
    const UiEdgeInsets& SafeAreaInsets() const noexcept { return safeAreaInsets_; }
    void SetSafeAreaInsets(UiEdgeInsets insets) noexcept { safeAreaInsets_ = insets; }

    const std::vector<std::shared_ptr<UiView>>& Subviews() const noexcept { return subviews_; }
    UiView* Superview() const noexcept { return superview_; }
    // Moves the view from its old superview, on top of the others.
    void AddSubview(const std::shared_ptr<UiView>& view);
    void InsertSubview(const std::shared_ptr<UiView>& view, std::size_t index);
    void RemoveFromSuperview();
    void BringSubviewToFront(const UiView& view);
    // The window the view is in, through its superviews, or null.
    virtual UiWindow* Window() const;

    std::optional<UiColor> BackgroundColor;
    int AutoresizingMask = 0;
    bool Hidden = false;
    bool TranslatesAutoresizingMaskIntoConstraints = true;
    bool ClipsToBounds = false;
    UiLayer Layer;

    LayoutAnchor Anchor(LayoutAttribute attribute, std::string guide = {}) const {
        return {this, std::move(guide), attribute};
    }
    const std::vector<LayoutConstraint>& Constraints() const noexcept { return constraints_; }
    void KeepConstraint(LayoutConstraint constraint) { constraints_.push_back(std::move(constraint)); }

private:
    CgRect frame_;
    CgRect bounds_;
    UiEdgeInsets safeAreaInsets_;
    std::vector<std::shared_ptr<UiView>> subviews_;
    UiView* superview_ = nullptr;
    std::vector<LayoutConstraint> constraints_;
};

} // namespace Veltor::iOS
