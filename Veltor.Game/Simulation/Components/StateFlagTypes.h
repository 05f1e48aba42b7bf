#pragma once

// The values through which an entity's named state flags reach the
// components that depend on them.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class SimEntity;

// Flag name -> number of tokens out for it. Observers get the entity's own
// table read-only, so later changes show through it.
using StateFlagLevels = OrderedMap<std::string, int32_t>;

// Called with the entity and its current levels whenever a watched flag
// changes (and once when the entity is initialised). Shared so that the
// entity can tell one notifier that watches several names apart from others.
using FlagNotifier = std::function<void(SimEntity& entity, const StateFlagLevels& levels)>;

struct FlagObserver {
    std::shared_ptr<const FlagNotifier> Notifier;
    std::vector<std::string> FlagNames;
};

// No token (a token field that holds nothing).
inline constexpr int32_t NoFlagToken = -1;

} // namespace Veltor
