/*
 * A scroll view that tells its scrolling content from its visible frame only by the guide name put
 * into the anchors; no scrolling is computed.
 */
#pragma once

#include "Veltor.iOS/UIKit/UiView.h"

namespace Veltor::iOS {

class UiScrollView : public UiView {
public:
    std::string KindName() const override { return "scroll"; }

    bool AlwaysBounceVertical = true;
    LayoutAnchor ContentGuide(LayoutAttribute attribute) const { return Anchor(attribute, "contentLayoutGuide"); }
    LayoutAnchor FrameGuide(LayoutAttribute attribute) const { return Anchor(attribute, "frameLayoutGuide"); }
};

} // namespace Veltor::iOS
