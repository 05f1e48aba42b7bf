/*
 * Turns edits of a colour view's field, hue slider, presets, swatches and random button into
 * changes of the controls, reports to the panel or saved settings. Edits of the field and slider
 * arrive through the handlers that Bind registers and end in ReportColour. Preset, swatch and
 * source picks go through MoveBoth, which sets the two controls and makes no report of its own. A
 * random pick bypasses both routes and writes straight to the player settings. The keep mode flag
 * is shared by all instances.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourChoiceHandlers.h"

#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourChoiceView.h"
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Veltor::Common {

namespace {

bool& SharedKeepMode() noexcept {
    static bool keep = false;
    return keep;
}

} // namespace

// The handlers capture this, so the object must stay alive for as long as either event can fire.
void ColourChoiceHandlers::Bind() {
    panel_.ColourField().Changed.Add([this] { FieldChanged(); });
    panel_.HueSlider().ValueChanged.Add([this](float hue) { HueChanged(hue); });
}

void ColourChoiceHandlers::FieldChanged() {
    const ColourFieldControl& field = panel_.ColourField();
    panel_.ReportColour(ArgbColor::FromHsv(field.Hue, field.Saturation, field.Value));
}

// The ranges are set first and the colour read afterwards, so saturation and value come from the
// field as SetRanges left it. The hue is taken from the argument, since the field's colour may
// still carry the old one.
void ColourChoiceHandlers::HueChanged(float hue) {
    ColourFieldControl& field = panel_.ColourField();
    const ColourFieldRanges ranges = panel_.FieldRanges();
    field.SetRanges(true, hue, ranges.SaturationMin, ranges.SaturationMax, ranges.ValueMin, ranges.ValueMax);
    const AhsvFloats current = field.GetColour().ToAhsv();
    field.SetColour(ArgbColor::FromHsv(hue, current.S, current.V));
    panel_.ReportColour(field.GetColour());
}

// Compares all 32 bits, alpha included; the cast makes a signed -1 match 0xFFFFFFFF.
bool ColourChoiceHandlers::Differs(int32_t argb) const {
    return static_cast<uint32_t>(argb) != panel_.ColourField().GetColour().Argb;
}

void ColourChoiceHandlers::MoveBoth(ArgbColor colour) {
    panel_.ColourField().SetColour(colour);
    panel_.HueSlider().SetValue(colour.ToAhsv().H);
}

void ColourChoiceHandlers::PickPreset(int32_t index) {
    const std::vector<ArgbColor>& presets = panel_.ColourRules().Presets();
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size())
        throw IndexOutOfRangeError(
            fmt::format("The colour rules have no preset {} (they have {}).", index, presets.size()));
    MoveBoth(presets[static_cast<std::size_t>(index)]);
}

void ColourChoiceHandlers::PickSwatch(ArgbColor colour) { MoveBoth(colour); }

void ColourChoiceHandlers::PickFromSource(const std::function<ArgbColor()>& source) {
    if (!source) throw NullReferenceError("The colour source of a colour pick is empty.");
    MoveBoth(source());
}

bool ColourChoiceHandlers::HasSavedColour(int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < panel_.Settings().SavedColours.size();
}

// Without a saved colour at the index the action is empty. The action keeps the index, not the
// colour, so it reports whatever the slot holds when run, and it checks again because the list may
// have shrunk: an action made for index 2 of three colours does nothing once two remain.
ColourChoiceHandlers::ActionCallback ColourChoiceHandlers::SavedColourAction(int32_t index) {
    if (!HasSavedColour(index)) return {};
    return [this, index] {
        if (!HasSavedColour(index)) return;
        panel_.ReportColour(panel_.Settings().SavedColours[static_cast<std::size_t>(index)]);
    };
}

ArgbColor ColourChoiceHandlers::Validate(ArgbColor colour) const {
    return panel_.ColourRules().MakeValidColour(colour, ProcessRandom(), panel_.ForbiddenColours(), {});
}

// The default source is installed on the first call only, and one set beforehand is used instead.
// It holds the rules by reference across calls, so they must outlive it.
void ColourChoiceHandlers::PickRandom() {
    if (!RandomSource) {
        const ColourPickerConfig& rules = panel_.ColourRules();
        // A hue out of as many steps as there are picks, and a saturation
        // and value inside the rules' limits.
        RandomSource = [&rules](int32_t picks) {
            MtRandom& random = ProcessRandom();
            // At least one step keeps the division below defined. With 8 picks, a draw of 3 gives
            // hue 0.375.
            const int32_t steps = std::max(picks, 1);
            const float hue = static_cast<float>(random.Next(steps)) / static_cast<float>(steps);
            const auto [sMin, sMax] = rules.SaturationLimits();
            const auto [vMin, vMax] = rules.ValueLimits();
            const float s = sMin + random.NextFloat() * (sMax - sMin);
            const float v = vMin + random.NextFloat() * (vMax - vMin);
            return ArgbColor::FromHsv(hue, s, v);
        };
    }
    // Multiplied in 64 bits so that large grids cannot overflow: 50000 by 50000 is clamped to
    // INT32_MAX, and zero columns give 1.
    const int64_t product = static_cast<int64_t>(panel_.RandomColumns()) * panel_.RandomRows();
    const int32_t picks = static_cast<int32_t>(std::clamp<int64_t>(product, 1, INT32_MAX));
    const std::array<ArgbColor, 1> current{panel_.ColourField().GetColour()};
    const ArgbColor colour =
        panel_.ColourRules().MakeValidColour(RandomSource(picks), ProcessRandom(), panel_.ForbiddenColours(), current);
    PlayerSettings& settings = panel_.Settings();
    settings.Colour = colour;
    panel_.SaveSettings();
    // The colour is saved by now in either case; keep mode only holds back the switch.
    if (!KeepMode()) panel_.SwitchMode(4);
}

void ColourChoiceHandlers::OpenWithCallback(ClickableControl& caller, int32_t first, int32_t second, int32_t third,
                                            std::function<void()> onExit) {
    panel_.OpenPanelWithCallback(caller, first, second, third, std::move(onExit));
}

bool ColourChoiceHandlers::KeepMode() noexcept { return SharedKeepMode(); }
// Stays set for every instance until ClearKeepMode; a random pick reads the flag without resetting
// it.
void ColourChoiceHandlers::SetKeepMode() noexcept { SharedKeepMode() = true; }
void ColourChoiceHandlers::ClearKeepMode() noexcept { SharedKeepMode() = false; }

bool ColourChoiceHandlers::VisibleLike(const WidgetNode& other) { return other.IsShown(); }

// Only the chosen button needs an action. The result is true whenever the action returns normally,
// and an empty action throws instead of giving false.
bool ColourChoiceHandlers::RunShortcut(ClickableControl& first, ClickableControl& second, bool useFirst) {
    ClickableControl& button = useFirst ? first : second;
    // A copy: the click may replace itself.
    const ClickableControl::ActionCallback click = button.Activated;
    if (!click) throw NullReferenceError(fmt::format("The control {} has no click action.", button.Label()));
    click();
    return true;
}

} // namespace Veltor::Common
