/*
 * Draws one map id at random from the candidates that count as shell maps.
 */
#include "Veltor.Game/Application/ShellMapChoice.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <vector>

namespace Veltor {

std::string ChooseShellMap(std::span<const ShellMapCandidate> candidates, MtRandom& random) {
    std::vector<const std::string*> ids;
    for (const ShellMapCandidate& candidate : candidates)
        if (candidate.IsShellMap()) ids.push_back(&candidate.MapId);
    // Checked before the draw, so random.Next is given a count of at least 1.
    if (ids.empty()) throw InvalidDataError(std::string(NoShellMapMessage));
    return *ids[static_cast<std::size_t>(random.Next(static_cast<int32_t>(ids.size())))];
}

} // namespace Veltor
