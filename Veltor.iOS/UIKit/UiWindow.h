#pragma once

// The application's window and its scene. A layout pass stands for the
// system laying the window out at a size: the root view takes the window's
// bounds and safe-area insets and its controller's layout step runs; the
// first pass after MakeKeyAndVisible also runs the appearance step.

#include "Veltor.iOS/UIKit/UiViewController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::iOS {

class UiWindowScene {
public:
    // Interface orientation masks asked for, in order.
    const std::vector<int>& RequestedOrientationMasks() const noexcept { return requested_; }
    // A refusal text makes every later request fail with it.
    void SetRefusal(std::optional<std::string> text) { refusal_ = std::move(text); }
    void RequestGeometryUpdate(int orientationMask, const std::function<void(const std::string&)>& errorHandler);

private:
    std::vector<int> requested_;
    std::optional<std::string> refusal_;
};

class UiWindow final : public UiView {
public:
    explicit UiWindow(CgRect frame) { SetFrame(frame); }
    std::string KindName() const override { return "window"; }
    UiWindow* Window() const override { return const_cast<UiWindow*>(this); }

    const std::shared_ptr<UiViewController>& RootViewController() const noexcept { return root_; }
    void SetRootViewController(std::shared_ptr<UiViewController> controller);
    void MakeKeyAndVisible();
    bool IsKeyWindow() const noexcept { return key_; }
    UiWindowScene* WindowScene() noexcept { return &scene_; }

    void LayoutPass(CgSize size, UiEdgeInsets safeArea = {});
    int LayoutPassCount() const noexcept { return layoutPasses_; }

private:
    std::shared_ptr<UiViewController> root_;
    UiWindowScene scene_;
    bool key_ = false;
    bool appeared_ = false;
    int layoutPasses_ = 0;
};

} // namespace Veltor::iOS
