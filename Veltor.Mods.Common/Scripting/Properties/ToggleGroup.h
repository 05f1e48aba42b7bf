#pragma once

// Scripts read and switch an entity's toggled flag.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class CommandFlagToggle;

class ToggleGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a toggle.
    ToggleGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ToggleGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    bool IsToggledOn() const;
    // Always goes to the toggle, the same state included.
    void SetToggled(bool on);

private:
    CommandFlagToggle* toggle_;
};

} // namespace Veltor::Common
