#pragma once

// A view controller of the headless view model. The view is made on first
// use and ViewDidLoad runs then; the window calls the appearance and
// layout steps. Presenting a controller records it and hands it to the
// presentation handler, which is how the document picker answers.

#include "Veltor.iOS/UIKit/UiView.h"

#include <functional>
#include <memory>

namespace Veltor::iOS {

class UiViewController : public std::enable_shared_from_this<UiViewController> {
public:
    virtual ~UiViewController() = default;

    // Loads the view when it has none.
    const std::shared_ptr<UiView>& View();
    bool IsViewLoaded() const noexcept { return view_ != nullptr; }

    virtual void ViewDidLoad() {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewDidLayoutSubviews() {}
    virtual bool PrefersStatusBarHidden() const { return false; }
    virtual int PreferredInterfaceOrientationForPresentation() const { return 1; }
    virtual int SupportedInterfaceOrientations() const { return 30; }
    // Counted, as the window asks again for the supported orientations.
    void SetNeedsUpdateOfSupportedInterfaceOrientations() noexcept { ++orientationUpdates_; }
    int OrientationUpdateCount() const noexcept { return orientationUpdates_; }

    int ModalPresentationStyle = 0;

    // ArgumentNullError for no controller.
    void PresentViewController(const std::shared_ptr<UiViewController>& controller, bool animated,
                               std::function<void()> completion);
    const std::shared_ptr<UiViewController>& PresentedViewController() const noexcept { return presented_; }
    void DismissPresented() { presented_.reset(); }
    // Called after a controller was presented (the picker's answer is posted
    // from here). Process-wide.
    using PresentationHandler = std::function<void(UiViewController& presenter, UiViewController& presented)>;
    static void SetPresentationHandler(PresentationHandler handler);

protected:
    virtual std::shared_ptr<UiView> MakeView() { return std::make_shared<UiView>(); }

private:
    std::shared_ptr<UiView> view_;
    std::shared_ptr<UiViewController> presented_;
    int orientationUpdates_ = 0;
};

} // namespace Veltor::iOS
