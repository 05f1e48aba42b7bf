#pragma once

// Raises the engine's request flag (EngineRequestFlag) and takes the key.
// It never clears the flag: the engine does where it acts on it.

#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyLogicBase.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class EngineFlagHotkey final : public HotkeyLogicBase {
public:
    static constexpr std::string_view ArgumentName = "EngineRequestKey";

    EngineFlagHotkey(WidgetNode& widget, const KeyBindingLookup* bindings, const WidgetLogicSettings* arguments);
    static std::unique_ptr<EngineFlagHotkey> Create(WidgetNode& widget,
                                                    const std::shared_ptr<const WidgetLogicSettings>& arguments);

    bool OnHotkeyActivated(const KeyboardInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
