#pragma once

// What opens the colour chooser for a button: it shows the colour and
// reports the one the player picks. The panels reach it through their
// context.

#include <cstdint>
#include <functional>

namespace Veltor::Common {

class ClickableControl;

class ColourChooserService {
public:
    using ChosenCallback = std::function<void(int32_t argb)>;

    virtual ~ColourChooserService() = default;
    virtual void Show(ClickableControl& button, int32_t argb, const ChosenCallback& onChosen) = 0;

protected:
    ColourChooserService() = default;
};

} // namespace Veltor::Common
