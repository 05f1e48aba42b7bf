#pragma once

#include "Veltor.iOS/UIKit/UiLabel.h"

#include <functional>

namespace Veltor::iOS {

// A system button; SendTouchUpInside stands for the user's tap.
class UiButton : public UiView {
public:
    std::string KindName() const override { return "button"; }

    std::string Title;
    std::optional<UiColor> TitleColor;
    std::shared_ptr<UiLabel> TitleLabel = std::make_shared<UiLabel>();
    std::function<void()> TouchUpInside;

    void SendTouchUpInside() const {
        if (TouchUpInside) TouchUpInside();
    }
};

} // namespace Veltor::iOS
