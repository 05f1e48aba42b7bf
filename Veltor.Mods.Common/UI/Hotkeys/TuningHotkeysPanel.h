#pragma once

// Five hotkeys on the tuning target of the world's own entity: one
// switches it on and off, and while it is on four more step its first
// parameter by 0.1 and its second by 0.05, up or down, unclamped. Every
// handled key sets the target's changed flag. The panel shows nothing.
//
// The hotkeys are named by the logic arguments; one they do not name
// matches no key. Game thread only; the world must outlive the panel.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <memory>
#include <string_view>

namespace Veltor {
class KeyBindingLookup;
class SimulationWorld;
class WidgetNode;
struct KeyboardInput;
} // namespace Veltor

namespace Veltor::Common {

class TuningTarget;

class TuningHotkeysPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view KeyListenerId = "TUNING_KEYS";
    // The logic arguments naming the hotkeys, in the order the key handler
    // tries them after the toggle.
    static constexpr std::string_view ToggleKey = "ToggleKey";
    static constexpr std::string_view FirstUpKey = "FirstUpKey";
    static constexpr std::string_view FirstDownKey = "FirstDownKey";
    static constexpr std::string_view SecondUpKey = "SecondUpKey";
    static constexpr std::string_view SecondDownKey = "SecondDownKey";
    static constexpr float FirstStep = 0.1f;
    static constexpr float SecondStep = 0.05f;

    // NullReferenceError for a missing key listener, or for a hotkey named
    // without key bindings to look it up in. A world entity without a
    // tuning target leaves a panel that handles no key.
    TuningHotkeysPanel(WidgetNode& widget, SimulationWorld& world, const KeyBindingLookup* bindings,
                       const WidgetLogicSettings* arguments);
    ~TuningHotkeysPanel() override;
    TuningHotkeysPanel(const TuningHotkeysPanel&) = delete;
    TuningHotkeysPanel& operator=(const TuningHotkeysPanel&) = delete;

    // With the bindings of the loaded content.
    static std::unique_ptr<TuningHotkeysPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                      const std::shared_ptr<const WidgetLogicSettings>& arguments);

    // Whether the key press was one of the hotkeys and acted on the target.
    bool HandleKey(const KeyboardInput& input);

    TuningTarget* Target() const noexcept { return target_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    enum Slot { Toggle, FirstUp, FirstDown, SecondUp, SecondDown, SlotCount };

    TuningTarget* target_;
    std::array<KeyChordRef, SlotCount> hotkeys_;
    // The listener's handler holds it; it forgets this panel when it goes.
    std::shared_ptr<TuningHotkeysPanel*> anchor_;
};

} // namespace Veltor::Common
