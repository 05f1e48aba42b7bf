#pragma once

// The insertion-ordered entity set the area triggers keep (what they saw at
// the last evaluations); entities are held shared, so an entry never
// dangles.

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/OrderedMap.h"

#include <functional>
#include <memory>

namespace Veltor::Common {

using TriggerEntitySet = OrderedMap<const SimEntity*, std::shared_ptr<SimEntity>>;
using TriggerCallback = std::function<void(SimEntity&)>;

inline void AddToTriggerSet(TriggerEntitySet& set, SimEntity& entity) {
    if (!set.Contains(&entity)) set.Add(&entity, entity.shared_from_this());
}

// Moves now into before and calls onEnter for each entity of found that
// before lacks, then onExit for each of before that found lacks; found
// becomes now.
inline void ReportTriggerChanges(TriggerEntitySet& before, TriggerEntitySet& now, TriggerEntitySet found,
                                 const TriggerCallback& onEnter, const TriggerCallback& onExit) {
    before = std::move(now);
    now = std::move(found);
    if (onEnter)
        for (const auto& [key, entity] : now)
            if (!before.Contains(key)) onEnter(*entity);
    if (onExit)
        for (const auto& [key, entity] : before)
            if (!now.Contains(key)) onExit(*entity);
}

} // namespace Veltor::Common
