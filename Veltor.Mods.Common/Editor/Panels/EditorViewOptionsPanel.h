#pragma once

// The map editor's three display switches: the terrain slope outlines, the
// cover over terrain that forbids building, and the coloured cell marks.
// Each flips by its hotkey (a key press only; the first of the three that
// matches wins) and by its check box in an options panel that the options
// button opens. The panel keeps no state of its own: the switches are the
// world parts' flags.
//
// A widget logic: layouts make it with the window's "world" argument and
// its logic settings. Game thread only. The world and the widgets must
// outlive the panel.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class KeyBindingLookup;
class SimulationWorld;
class WidgetNode;
struct KeyboardInput;
} // namespace Veltor

namespace Veltor::Common {

class CellOverlayLayer;
class ChoiceButtonControl;
class RestrictedTerrainOverlay;
class TerrainSlopeOverlay;

// The switches as flags, in the order of the options panel's rows.
enum class EditorViewOption : int32_t { TerrainGeometry = 1, BuildableTerrain = 2, CellMarks = 4 };
// The option's name; "?" for another value.
std::string_view EditorViewOptionName(EditorViewOption option);
// The message key of the option's row in the options panel.
std::string_view EditorViewOptionKey(EditorViewOption option);

class EditorViewOptionsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view KeyListenerId = "EDITOR_KEYS";
    static constexpr std::string_view OptionsButtonId = "VIEW_OPTIONS_BUTTON";
    static constexpr std::string_view OptionsPanelId = "VIEW_OPTIONS_PANEL";
    static constexpr std::string_view CheckboxTemplateId = "VIEW_OPTION_TEMPLATE";
    static constexpr std::array<EditorViewOption, 3> Options{
        EditorViewOption::TerrainGeometry, EditorViewOption::BuildableTerrain, EditorViewOption::CellMarks};
    // The logic arguments that name the switches' hotkeys, in switch order.
    static constexpr std::array<std::string_view, 3> HotkeyArguments{"TerrainGeometryKey", "BuildableTerrainKey",
                                                                     "CellMarksKey"};

    // The hotkeys in switch order; an unset one matches no key.
    // NullReferenceError when the world's own entity lacks one of the three
    // parts; the lookup's error for a missing widget (the key listener is
    // found from the top of the widget's tree); InvalidCastError when the
    // check box template is not exactly a check box.
    EditorViewOptionsPanel(WidgetNode& widget, SimulationWorld& world, std::array<KeyChordRef, 3> hotkeys = {});
    // The hotkeys the logic arguments name (an argument's value is a key
    // binding's name), each one unset when its argument is absent; the
    // bindings default to the content's current ones. NullReferenceError
    // when an argument names a binding and there are none.
    EditorViewOptionsPanel(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments,
                           const KeyBindingLookup* bindings = nullptr);
    EditorViewOptionsPanel(const EditorViewOptionsPanel&) = delete;
    EditorViewOptionsPanel& operator=(const EditorViewOptionsPanel&) = delete;

    static std::unique_ptr<EditorViewOptionsPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                          const std::shared_ptr<const WidgetLogicSettings>& arguments) {
        return std::make_unique<EditorViewOptionsPanel>(widget, world, arguments.get());
    }

    // The switches' hotkeys the arguments name.
    static std::array<KeyChordRef, 3> HotkeysFrom(const WidgetLogicSettings* arguments,
                                                  const KeyBindingLookup* bindings = nullptr);

    bool IsFirstShown() const noexcept;
    void ToggleFirst() noexcept;
    bool IsSecondShown() const noexcept;
    void ToggleSecond() noexcept;
    bool IsOverlayShown() const noexcept;
    void ToggleOverlay() noexcept;

    // Flips the switch of the first hotkey the key press matches.
    bool HandleKey(const KeyboardInput& input);
    // Takes off whatever panel the button shows and attaches the options
    // panel.
    void ShowOptions();

    const std::shared_ptr<WidgetNode>& OptionsPanel() const noexcept { return optionsPanel_; }
    ChoiceButtonControl& OptionsButton() const noexcept { return *optionsButton_; }

    // The one visibility test every check box shares: always true.
    static const std::function<bool()>& RowVisible();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The key listener's handler does nothing from now on.
    void Dispose(bool disposing) override;

private:
    std::shared_ptr<WidgetNode> BuildOptionsPanel();

    TerrainSlopeOverlay* firstDisplay_;
    RestrictedTerrainOverlay* secondDisplay_;
    CellOverlayLayer* overlay_;
    std::array<KeyChordRef, 3> hotkeys_;
    ChoiceButtonControl* optionsButton_ = nullptr;
    std::shared_ptr<WidgetNode> optionsPanel_;
    // The key listener outlives the panel and keeps its handler: the
    // handler does nothing once the panel is disposed or gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace Veltor::Common
