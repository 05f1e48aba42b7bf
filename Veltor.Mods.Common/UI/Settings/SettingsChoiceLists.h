#pragma once

// The drop-down lists of the settings panels: each routine makes the
// list's state, fills its captions and opens the list under the choice
// button (at most ListHeight high), one row per option (SettingsChoiceRows).
//
//     window mode        Graphics.Mode              borderless 2, fullscreen 1, windowed 0
//     language           Game.Language              LanguageOptions
//     order lines        Game.OrderLineMode         never 0, while forced 1, after orders 2
//     output             Graphics.VideoDisplay      0 .. count - 1
//     GL profile         Graphics.GlProfile         0, then the usable profiles
//     status bars        Game.StatusBarMode         all 2, damaged 1, none 0
//     size level         Graphics.TextureFilter     1, 2, 3, 0 as the screen's height allows
//     UI scale           Graphics.UIScale           FixedUiScales up to the maximum
//     modifier           an int32 modifier field    Alt, Ctrl, Meta, Shift, none
//     command style      Game.LeftButtonCommands    on (true), off (false)
//
// The size levels and the scales follow the screen the interface shows on
// (ShowScreenModeChoices, ShowScaleChoices) and the content's smallest
// window (MinimumWindowSize).

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GameSettings;
class GraphicsSettings;
class LayoutContent;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class MinimumWindowSize;

class SettingsChoiceLists {
public:
    SettingsChoiceLists() = delete;

    static constexpr std::string_view ListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr int32_t ListHeight = 500;
    static constexpr std::array<float, 5> FixedUiScales = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    // The smallest interface, in interface pixels, that the largest scale
    // must leave.
    static constexpr Int2Pair SmallestInterface{1024, 720};
    static constexpr std::array<std::string_view, 9> LanguageOptions = {"auto", "en", "de",    "fr", "es",
                                                                        "it",   "pl", "pt-br", "ru"};

    static void ShowWindowModes(ChoiceButtonControl& button, GraphicsSettings& graphics, std::function<void()> refresh);
    static void ShowLanguages(ChoiceButtonControl& button, GameSettings& game);
    static void ShowOrderLineModes(ChoiceButtonControl& button, GameSettings& game);
    static void ShowOutputs(ChoiceButtonControl& button, GraphicsSettings& graphics, int32_t outputCount);
    static void ShowGlProfiles(ChoiceButtonControl& button, GraphicsSettings& graphics,
                               const std::vector<int32_t>& usableProfiles);
    static void ShowStatusBarModes(ChoiceButtonControl& button, GameSettings& game);
    static void ShowDisplayModeCodes(ChoiceButtonControl& button, GraphicsSettings& graphics,
                                     const std::vector<int32_t>& codes);
    static void ShowUiScales(ChoiceButtonControl& button, GraphicsSettings& graphics, float maximumScale);
    static void ShowModifierChoice(ChoiceButtonControl& button, std::function<int32_t&()> field);

    // The captions of the two command styles, true first.
    static constexpr std::string_view OnCaptionKey = "settings-command-style-on";
    static constexpr std::string_view OffCaptionKey = "settings-command-style-off";
    static void ShowOnOffChoices(ChoiceButtonControl& button, GameSettings& options);
    // The interface size levels the screen's height allows
    // (MinimumWindowSize::SizeLevelsFor of the renderer's window height; the
    // first level alone without a renderer), captioned by
    // CaptionForStateCode.
    static void ShowScreenModeChoices(const LayoutContent& content, ChoiceButtonControl& button,
                                      const MinimumWindowSize& minimum, GraphicsSettings& display);
    // The fixed scales the renderer's window allows (MaximumUiScale of its
    // size over the smallest window, SmallestInterface without one; the
    // first scale alone without a renderer).
    static void ShowScaleChoices(ChoiceButtonControl& button, GraphicsSettings& display,
                                 const MinimumWindowSize* minimum = nullptr);

    // The fixed scales not above the maximum, in their order.
    static std::vector<float> ScalesUpTo(float maximumScale);
    // The largest scale that leaves the smallest interface on a window of
    // that many pixels (min of the two ratios, in float); never below the
    // first fixed scale.
    static float MaximumUiScale(Int2Pair windowPixels, Int2Pair smallest = SmallestInterface);
    // The name of a renderer kind (GL profile): 0 the first the system
    // supports, 2 desktop core, 3 ES 3; the number for any other.
    static std::string RendererKindName(int32_t kind);
    // The caption of a size level 0 .. 3; empty for any other.
    static std::string CaptionForStateCode(int32_t code);
};

} // namespace Veltor::Common
