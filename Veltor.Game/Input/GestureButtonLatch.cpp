#include "Veltor.Game/Input/GestureButtonLatch.h"

namespace Veltor {

PointerButtons GestureButtonLatch::ButtonFor(TouchAction kind, uint8_t selectorA, uint8_t selectorB) {
    switch (kind) {
    case TouchAction::PanStart:
    case TouchAction::PanMove:
    case TouchAction::PanEnd: return selectorA == selectorB ? PointerButtons::Middle : PointerButtons::Right;
    case TouchAction::SecondaryPress:
    case TouchAction::SecondaryRelease: return PointerButtons::Right;
    case TouchAction::None:
    case TouchAction::ZoomStep: return PointerButtons::None;
    default: return PointerButtons::Left;
    }
}

PointerButtons GestureButtonLatch::Resolve(TouchAction kind, uint8_t selectorA, uint8_t selectorB) {
    switch (kind) {
    case TouchAction::PanStart: {
        const PointerButtons button = ButtonFor(kind, selectorA, selectorB);
        Set(button);
        return button;
    }
    case TouchAction::PanMove:
    case TouchAction::PanEnd: {
        if (latched_ == 0) Set(ButtonFor(kind, selectorA, selectorB));
        const auto button = static_cast<PointerButtons>(latched_);
        if (kind == TouchAction::PanEnd) Clear();
        return button;
    }
    default: return ButtonFor(kind, selectorA, selectorB);
    }
}

} // namespace Veltor
