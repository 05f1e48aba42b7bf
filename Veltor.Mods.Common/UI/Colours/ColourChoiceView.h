#pragma once

// What the colour choice handlers read and call of the colour choice panel
// that installs them: its colour field and hue slider, where a new colour
// is reported, the colour rules that make a colour allowed, the field's
// ranges, the size of the random pick, the widget whose mode a random pick
// changes, and the player settings with their saved colours.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <functional>
#include <span>

namespace Veltor {
class PlayerSettings;
}

namespace Veltor::Common {

class ClickableControl;
class ColourFieldControl;
class ColourPickerConfig;
class SliderControl;

// The saturation and value the colour field allows.
struct ColourFieldRanges {
    float SaturationMin = 0;
    float SaturationMax = 1;
    float ValueMin = 0;
    float ValueMax = 1;
};

class ColourChoiceView {
public:
    virtual ~ColourChoiceView() = default;

    virtual ColourFieldControl& ColourField() = 0;
    virtual SliderControl& HueSlider() = 0;
    // The panel's on-change callback.
    virtual void ReportColour(ArgbColor colour) = 0;
    virtual const ColourPickerConfig& ColourRules() const = 0;
    // The colours the player's colour must keep apart from.
    virtual std::span<const ArgbColor> ForbiddenColours() const = 0;
    virtual ColourFieldRanges FieldRanges() const = 0;
    // The two sizes whose product the random pick receives.
    virtual int32_t RandomColumns() const = 0;
    virtual int32_t RandomRows() const = 0;
    // Switches the panel's mode widget (a random pick asks for mode 4).
    virtual void SwitchMode(int32_t mode) = 0;
    virtual PlayerSettings& Settings() = 0;
    // Writes the settings file.
    virtual void SaveSettings() = 0;
    // Tells the calling control, then opens the panel's further panel with
    // the three values; onExit runs when that panel closes.
    virtual void OpenPanelWithCallback(ClickableControl& caller, int32_t first, int32_t second, int32_t third,
                                       std::function<void()> onExit) = 0;
};

} // namespace Veltor::Common
