#pragma once

#include "Veltor.iOS/UIKit/UiFont.h"
#include "Veltor.iOS/UIKit/UiView.h"

namespace Veltor::iOS {

// Alignment: 0 left, 1 centre. Lines: 0 means no limit. Line break mode 0
// wraps at words.
class UiLabel : public UiView {
public:
    std::string KindName() const override { return "label"; }

    std::string Text;
    std::optional<UiColor> TextColor;
    int TextAlignment = 0;
    int NumberOfLines = 1;
    int LineBreakMode = 4;
    std::optional<UiFont> Font;
    bool AdjustsFontForContentSizeCategory = false;
};

} // namespace Veltor::iOS
