/*
 * Drives a root controller through loading, layout and appearance. SetRootViewController only
 * stores it; MakeKeyAndVisible or a layout pass loads its view, and only the former puts that view
 * into the window.
 */
#include "Veltor.iOS/UIKit/UiWindow.h"

namespace Veltor::iOS {

void UiWindowScene::RequestGeometryUpdate(int orientationMask,
                                          const std::function<void(const std::string&)>& errorHandler) {
    // Recorded even when the request is refused.
    requested_.push_back(orientationMask);
    if (refusal_ && errorHandler) errorHandler(*refusal_);
}

void UiWindow::SetRootViewController(std::shared_ptr<UiViewController> controller) {
    // The check avoids loading a view just to remove it.
    if (root_ && root_->IsViewLoaded()) root_->View()->RemoveFromSuperview();
    root_ = std::move(controller);
}

void UiWindow::MakeKeyAndVisible() {
    key_ = true;
    Hidden = false;
    if (root_) {
        const std::shared_ptr<UiView>& view = root_->View();
        // A repeated call leaves the view at its place among the subviews.
        if (view->Superview() != this) AddSubview(view);
        view->SetFrame(Bounds());
    }
}

void UiWindow::LayoutPass(CgSize size, UiEdgeInsets safeArea) {
    SetFrame({Frame().X, Frame().Y, size.Width, size.Height});
    SetSafeAreaInsets(safeArea);
    ++layoutPasses_;
    if (!root_) return;
    const std::shared_ptr<UiView>& view = root_->View();
    view->SetFrame(Bounds());
    view->SetSafeAreaInsets(safeArea);
    root_->ViewDidLayoutSubviews();
    if (key_ && !appeared_) {
        // Set before the call, so a layout pass started from ViewDidAppear does not run it again.
        appeared_ = true;
        root_->ViewDidAppear(false);
    }
}

} // namespace Veltor::iOS
