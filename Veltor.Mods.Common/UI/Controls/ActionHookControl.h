#pragma once

// An invisible widget that runs one settable action on every tick of the
// interface, for panel logic that needs a per-frame step at its place in
// the tree. The action does nothing until a panel sets one.

#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>

namespace Veltor::Common {

class ActionHookControl final : public WidgetNode {
public:
    ActionHookControl();

    std::function<void()> HookAction;

    void RunHook();
    void Tick() override { RunHook(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
