/*
 * Runs HookAction on each Tick through RunHook; the constructor fills it with a shared no-op, and
 * an action emptied later is skipped, because calling an empty std::function throws.
 */
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"

namespace Veltor::Common {

namespace {

const std::function<void()>& NoHookAction() {
    static const std::function<void()> none = [] {};
    return none;
}

} // namespace

ActionHookControl::ActionHookControl() : HookAction(NoHookAction()) {}

void ActionHookControl::RunHook() {
    // A copy: the action may replace itself.
    const std::function<void()> action = HookAction;
    if (action) action();
}

const TypeInfo& ActionHookControl::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ActionHookControl>("ActionHookControl").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Common
