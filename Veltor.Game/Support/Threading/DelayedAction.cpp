/*
 * Renders an entry as text, for example "Time: 250, Action: set".
 */
#include "Veltor.Game/Support/Threading/DelayedAction.h"

#include <fmt/format.h>

namespace Veltor {

std::string DelayedAction::ToString() const {
    return fmt::format("Time: {}, Action: {}", Time, Action ? "set" : "empty");
}

} // namespace Veltor
