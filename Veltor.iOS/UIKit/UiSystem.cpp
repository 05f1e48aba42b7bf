/*
 * Holds the single screen and device objects, each created on first use.
 */
#include "Veltor.iOS/UIKit/UiDevice.h"
#include "Veltor.iOS/UIKit/UiScreen.h"

namespace Veltor::iOS {

UiScreen& UiScreen::Main() {
    static UiScreen screen;
    return screen;
}

UiDevice& UiDevice::Current() {
    static UiDevice device;
    return device;
}

} // namespace Veltor::iOS
