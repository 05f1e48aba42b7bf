#pragma once

// Where the icon and the label of one item bar slot go, and where the bar
// sits on the screen. Sizes follow the screen metrics: the fixed pair and
// the slot heights scale with the screen, the other items keep their
// design width.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {
class UiMetrics;
}

namespace Veltor::Yarv2 {

struct ItemSlotLayout {
    static constexpr std::string_view FixedLabelStyle = "item-bar-fixed";
    static constexpr std::string_view NormalLabelStyle = "item-bar";

    Int2Pair Size;
    IntRect IconRect;
    // Empty when there is no label.
    IntRect LabelRect;
    std::string LabelStyle;
    bool ShowsLabel = false;

    static ItemSlotLayout Create(const Common::UiMetrics& metrics, std::string_view name, bool large);
    // A rectangle of the size centred along the bottom of the content area,
    // a margin above its edge, never outside it.
    static IntRect BottomCentredRect(const Common::UiMetrics& metrics, int32_t width, int32_t height);
};

} // namespace Veltor::Yarv2
