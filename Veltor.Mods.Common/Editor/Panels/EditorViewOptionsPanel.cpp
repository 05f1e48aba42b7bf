/*
 * Connects three display flags held by world parts to two kinds of input, hotkeys and check boxes.
 * The constructor finds the parts, adds a key handler at the top of the widget tree, builds the
 * options panel once and binds the button that opens it. Key presses go through HandleKey and
 * clicks through each row's callback, and both end in the same toggle methods. As the boxes read
 * the flags back through the matching getters, a hotkey's change shows in the panel without any
 * further update.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditorViewOptionsPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlay.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

constexpr std::string_view ViewOptionsPanelName = "The editor's view options panel";

// Climbs until a widget has no parent; a widget without one is its own top. The raw pointer
// outlives each step's shared pointer, so the tree must keep the ancestors alive.
WidgetNode& TopOfTree(WidgetNode& widget) {
    WidgetNode* top = &widget;
    while (std::shared_ptr<WidgetNode> parent = top->Parent()) top = parent.get();
    return *top;
}

} // namespace

std::string_view EditorViewOptionName(EditorViewOption option) {
    switch (option) {
    case EditorViewOption::TerrainGeometry: return "TerrainGeometry";
    case EditorViewOption::BuildableTerrain: return "BuildableTerrain";
    case EditorViewOption::CellMarks: return "CellMarks";
    }
    // Reached only by a value that is no single option, such as 3, the first two flags combined.
    return "?";
}

std::string_view EditorViewOptionKey(EditorViewOption option) {
    switch (option) {
    case EditorViewOption::TerrainGeometry: return "editor-view-terrain-geometry";
    case EditorViewOption::BuildableTerrain: return "editor-view-buildable-terrain";
    case EditorViewOption::CellMarks: return "editor-view-cell-marks";
    }
    // A value outside the three options still gets a key, so callers need no check of their own.
    return "editor-view-options";
}

// The three parts are required in the initialiser list, before any widget is touched: a world that
// lacks one fails with no key handler added.
EditorViewOptionsPanel::EditorViewOptionsPanel(WidgetNode& widget, SimulationWorld& world,
                                               std::array<KeyChordRef, 3> hotkeys)
    : firstDisplay_(&RequireWorldEntityPart<TerrainSlopeOverlay>(world, ViewOptionsPanelName)),
      secondDisplay_(&RequireWorldEntityPart<RestrictedTerrainOverlay>(world, ViewOptionsPanelName)),
      overlay_(&RequireWorldEntityPart<CellOverlayLayer>(world, ViewOptionsPanelName)), hotkeys_(std::move(hotkeys)) {
    // The handler holds a weak reference to alive_ and tests it before using the panel. If a later
    // step of this constructor throws, alive_ is destroyed with the other members and the handler
    // already added goes dead.
    TopOfTree(widget)
        .GetByIdOrFail<KeyHandlerListControl>(KeyListenerId)
        .AddHandler([this, alive = std::weak_ptr<char>(alive_)](const KeyboardInput& input) {
            return !alive.expired() && HandleKey(input);
        });
    // Built before the button is bound, so a press always finds a panel to attach.
    optionsPanel_ = BuildOptionsPanel();
    optionsButton_ = &widget.GetByIdOrFail<ChoiceButtonControl>(OptionsButtonId);
    optionsButton_->PressStarted = [this](const PointerInput&) { ShowOptions(); };
}

// HotkeysFrom runs before the object's members exist, which is why it has to be static.
EditorViewOptionsPanel::EditorViewOptionsPanel(WidgetNode& widget, SimulationWorld& world,
                                               const WidgetLogicSettings* arguments, const KeyBindingLookup* bindings)
    : EditorViewOptionsPanel(widget, world, HotkeysFrom(arguments, bindings)) {}

std::array<KeyChordRef, 3> EditorViewOptionsPanel::HotkeysFrom(const WidgetLogicSettings* arguments,
                                                               const KeyBindingLookup* bindings) {
    std::array<KeyChordRef, 3> hotkeys;
    if (arguments == nullptr) return hotkeys;
    // Keeps the current bindings alive for the whole loop, since bindings is only a raw pointer
    // into them.
    std::shared_ptr<const KeyBindingLookup> current;
    if (bindings == nullptr) {
        current = KeyBindingLookup::Current();
        bindings = current.get();
    }
    // The index pairs each argument with its switch. If only the second argument is absent,
    // hotkeys[1] stays unset while 0 and 2 are filled.
    for (std::size_t i = 0; i < HotkeyArguments.size(); ++i) {
        const TextNode* named = arguments->Find(std::string(HotkeyArguments[i]));
        if (named == nullptr) continue;
        // Missing bindings matter only once an argument names one; with no hotkey arguments the
        // loop ends without an error.
        if (bindings == nullptr)
            throw NullReferenceError(fmt::format("The editor's view option '{}' names the key binding '{}', and "
                                                 "there are none.",
                                                 HotkeyArguments[i], named->Value().View()));
        hotkeys[i] = bindings->Get(named->Value().View());
    }
    return hotkeys;
}

// alive_ is the only strong reference to the token, so this expires the key handler's weak one,
// and the handler returns false before it reaches the panel.
void EditorViewOptionsPanel::Dispose(bool) { alive_.reset(); }

const TypeInfo& EditorViewOptionsPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EditorViewOptionsPanel>("EditorViewOptionsPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument, WidgetArgKeys::LogicSettings},
                                                   &EditorViewOptionsPanel::Create);
    return info;
}

bool EditorViewOptionsPanel::IsFirstShown() const noexcept { return firstDisplay_->Enabled(); }
void EditorViewOptionsPanel::ToggleFirst() noexcept { firstDisplay_->SetEnabled(!firstDisplay_->Enabled()); }
bool EditorViewOptionsPanel::IsSecondShown() const noexcept { return secondDisplay_->Enabled(); }
void EditorViewOptionsPanel::ToggleSecond() noexcept { secondDisplay_->SetEnabled(!secondDisplay_->Enabled()); }
bool EditorViewOptionsPanel::IsOverlayShown() const noexcept { return overlay_->Visible; }
void EditorViewOptionsPanel::ToggleOverlay() noexcept { overlay_->Visible = !overlay_->Visible; }

bool EditorViewOptionsPanel::HandleKey(const KeyboardInput& input) {
    // Other kinds of key input are turned away first; otherwise a release could flip the switch
    // back.
    if (input.Kind != KeyInputKind::Down) return false;
    // An unset hotkey has no key, and so matches no input.
    auto matches = [&input](const KeyChordRef& hotkey) {
        return hotkey.GetValue().IsValid() && hotkey.IsActivatedBy(input);
    };
    if (matches(hotkeys_[0])) {
        ToggleFirst();
        return true;
    }
    // Reached only when the first hotkey did not match, so a chord given to two switches flips
    // just the earlier one.
    if (matches(hotkeys_[1])) {
        ToggleSecond();
        return true;
    }
    if (matches(hotkeys_[2])) {
        ToggleOverlay();
        return true;
    }
    return false;
}

// The same panel object is attached on every press, so it has to come off before it is attached
// again.
void EditorViewOptionsPanel::ShowOptions() {
    optionsButton_->RemovePanel();
    optionsButton_->AttachPanel(optionsPanel_);
}

const std::function<bool()>& EditorViewOptionsPanel::RowVisible() {
    static const std::function<bool()> visible = [] { return true; };
    return visible;
}

std::shared_ptr<WidgetNode> EditorViewOptionsPanel::BuildOptionsPanel() {
    // The options panel is loaded without a parent and with no arguments; optionsPanel_ keeps it
    // between openings.
    WidgetArgs none;
    std::shared_ptr<WidgetNode> panel = WidgetRoot::Instance().LoadWidget(OptionsPanelId, nullptr, none);
    WidgetNode& rowTemplate = panel->GetByIdOrFail(CheckboxTemplateId);
    for (const EditorViewOption option : Options) {
        std::shared_ptr<WidgetNode> clone = rowTemplate.Clone();
        // Compares the exact type, so a class derived from the check box is refused too. The
        // static_cast below relies on this test.
        if (&clone->Type() != &ToggleBoxControl::StaticType())
            throw InvalidCastError(fmt::format("The view option template '{}' is a {}, not a check box.",
                                               CheckboxTemplateId, clone->Type().Name()));
        auto& box = static_cast<ToggleBoxControl&>(*clone);
        // The row shows the option's message, read once.
        box.LabelTextSource = [text = LocalizeText(EditorViewOptionKey(option))]() -> std::optional<std::string> {
            return text;
        };
        box.IsVisible = RowVisible();
        const auto bits = static_cast<int32_t>(option);
        // Each option carries one bit, so one branch applies. CellMarks is 4: 4 & 1 and 4 & 2 are
        // both 0, 4 & 4 is not, and the row drives the overlay. A new option needs a branch here,
        // or its box gets no callbacks.
        if ((bits & 1) != 0) {
            box.CheckedSource = [this] { return IsFirstShown(); };
            box.Activated = [this] { ToggleFirst(); };
        } else if ((bits & 2) != 0) {
            box.CheckedSource = [this] { return IsSecondShown(); };
            box.Activated = [this] { ToggleSecond(); };
        } else if ((bits & 4) != 0) {
            box.CheckedSource = [this] { return IsOverlayShown(); };
            box.Activated = [this] { ToggleOverlay(); };
        }
        // Rows are added in the order of Options, after whatever children the loaded panel already
        // has.
        panel->AddChild(clone);
    }
    // The boxes show whatever the template's own flag says; the template
    // itself stays out of sight.
    rowTemplate.Visible = false;
    return panel;
}

} // namespace Veltor::Common
