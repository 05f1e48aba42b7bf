/*
 * A stack view that records its settings and arranged views but computes no layout.
 */
#pragma once

#include "Veltor.iOS/UIKit/UiView.h"

namespace Veltor::iOS {

// Axis 0 horizontal, 1 vertical. Alignment 0 fill; distribution 0 fill,
// 1 equal widths.
class UiStackView : public UiView {
public:
    std::string KindName() const override { return "stack"; }

    int Axis = 0;
    int Alignment = 0;
    int Distribution = 0;
    double Spacing = 0.0;

    const std::vector<std::shared_ptr<UiView>>& ArrangedSubviews() const noexcept { return arranged_; }
    void AddArrangedSubview(const std::shared_ptr<UiView>& view) {
        // Runs first because it throws for a null view or the stack itself, which leaves arranged_
        // untouched.
        AddSubview(view);
        arranged_.push_back(view);
    }

private:
    std::vector<std::shared_ptr<UiView>> arranged_;
};

} // namespace Veltor::iOS
