#pragma once

// Where the parts of a modal dialog (the message dialog, the text-input
// dialog) go on the screen: the panel in screen pixels, and relative to the
// panel its title row, the area between title and buttons, the message body,
// an optional text-input row and the button row. Built by
// LayoutMath::CreateDialogLayout, computed once and never changed.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>

namespace Veltor {
class DisplayMetrics;
}

namespace Veltor::Common {

class DialogLayout {
public:
    // At least 1.
    int32_t LineCount() const noexcept { return lineCount_; }
    // 1..3.
    int32_t ButtonCount() const noexcept { return buttonCount_; }
    int32_t Spacing() const noexcept { return spacing_; }
    bool Compact() const noexcept { return compact_; }
    // The height of a button.
    int32_t ControlSize() const noexcept { return controlSize_; }
    // In screen pixels.
    const IntRect& PanelRect() const noexcept { return panelRect_; }
    // The rest are relative to the panel.
    const IntRect& LocalRect() const noexcept { return localRect_; }
    const IntRect& TitleRect() const noexcept { return titleRect_; }
    const IntRect& MiddleRect() const noexcept { return middleRect_; }
    const IntRect& BodyRect() const noexcept { return bodyRect_; }
    // (0, 0, 0, 0) for a dialog without input.
    const IntRect& InputRect() const noexcept { return inputRect_; }
    const IntRect& ButtonRowRect() const noexcept { return buttonRowRect_; }

    // Buttons share the row left to right with Spacing between them; the
    // pixels left over go one each to the first buttons, so the buttons fill
    // the row exactly. ArgumentOutOfRangeError outside 0..ButtonCount - 1.
    IntRect ButtonRect(int32_t index) const;
    // Lines share the body top to bottom without gaps, the leftover pixels to
    // the first lines. ArgumentOutOfRangeError outside 0..LineCount - 1.
    IntRect LineRect(int32_t index) const;

private:
    friend class LayoutMath;
    DialogLayout(const DisplayMetrics& geometry, int32_t lineCount, int32_t buttonCount, bool withInput, bool compact);

    int32_t lineCount_;
    int32_t buttonCount_;
    int32_t spacing_;
    bool compact_;
    int32_t controlSize_;
    IntRect panelRect_;
    IntRect localRect_;
    IntRect titleRect_;
    IntRect middleRect_;
    IntRect bodyRect_;
    IntRect inputRect_;
    IntRect buttonRowRect_;
};

} // namespace Veltor::Common
