/*
 * Holds one menu state, built on first use; a reset assigns into it, so references stay valid.
 */
#include "Veltor.Mods.Common/UI/UiProcessState.h"

namespace Veltor::Common {

UiProcessState& UiProcessState::Current() {
    static UiProcessState state;
    return state;
}

void UiProcessState::Reset() { Current() = UiProcessState(); }

} // namespace Veltor::Common
