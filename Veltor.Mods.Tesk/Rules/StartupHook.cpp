/*
 * Runs a hook's action behind a flag that allows one run.
 */
#include "Veltor.Mods.Tesk/Rules/StartupHook.h"

namespace Veltor::Tesk {

void RunOnceHookAction(StartupHook& hook) {
    if (hook.ran_) return;
    // Set before the call, so an action that comes back here returns at once.
    hook.ran_ = true;
    if (hook.action_) hook.action_();
}

} // namespace Veltor::Tesk
