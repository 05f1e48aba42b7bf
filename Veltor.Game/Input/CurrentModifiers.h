#pragma once

// The modifier keys held right now, as the window last reported them. Set
// by the input handler as soon as the report arrives (not deferred like the
// events), so code running between events sees the keys already held.
// Safe to read and write from any thread.

#include "Veltor.Game/Input/ModifierKeys.h"

namespace Veltor {

ModifierKeys CurrentModifiers() noexcept;
void SetCurrentModifiers(ModifierKeys modifiers) noexcept;

} // namespace Veltor
