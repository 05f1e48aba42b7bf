#pragma once

// What the area triggers of the world's cell map share: their callbacks,
// the entities they saw at their last two evaluations (insertion-ordered and
// held shared, so an entry never dangles), and whether they must be
// evaluated again or were removed.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <functional>
#include <memory>

namespace Veltor::Common {

using TriggerEntitySet = OrderedMap<const SimEntity*, std::shared_ptr<SimEntity>>;
using TriggerCallback = std::function<void(SimEntity&)>;

class AreaTrigger {
public:
    AreaTrigger(TriggerCallback onEnter, TriggerCallback onExit)
        : EnterCallback(std::move(onEnter)), ExitCallback(std::move(onExit)) {}

    TriggerCallback EnterCallback;
    TriggerCallback ExitCallback;
    TriggerEntitySet SeenBefore;
    TriggerEntitySet SeenNow;
    bool NeedsUpdate = true;
    // Taken out of the cell map's cells or bins; no longer evaluated.
    bool Removed = false;

protected:
    static void AddSeen(TriggerEntitySet& set, SimEntity& entity) {
        if (!set.Contains(&entity)) set.Add(&entity, entity.shared_from_this());
    }
    // What was seen becomes the earlier sight and found the new one; then
    // each newcomer is reported as entering and each one gone as leaving,
    // and the trigger is up to date.
    void Report(TriggerEntitySet found) {
        SeenBefore = std::move(SeenNow);
        SeenNow = std::move(found);
        if (EnterCallback)
            for (const auto& [key, entity] : SeenNow)
                if (!SeenBefore.Contains(key)) EnterCallback(*entity);
        if (ExitCallback)
            for (const auto& [key, entity] : SeenBefore)
                if (!SeenNow.Contains(key)) ExitCallback(*entity);
        NeedsUpdate = false;
    }
};

} // namespace Veltor::Common
